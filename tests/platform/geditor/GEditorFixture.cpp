/*
 * Builds the model and charts that the editor's tests start from, and counts near-matching pixels
 * in rendered images. SetUp readies the application, the metaclasses and the view registry first,
 * then makes model elements before the graphic items that show them, and boxes before the arrow
 * that joins them. The items are made through builder, and the fixture keeps plain pointers to
 * those the tests use.
 */
#include "tests/platform/geditor/GEditorFixture.h"

#include <QImage>

#include "platform/geditor/GEViewLibrary.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/platform/fx/FxTestApp.h"

namespace getest {

void EditorTest::SetUp()
{
    fxTestApplication();
    registerGraphicsMetaclasses();
    registry = std::make_unique<RegistryHelper>();
    setTheViewKey(nullptr);
    setTheSecViewKey({});
    ISubsystem* shop = builder.package("Shop");
    classA = builder.cls(shop, "A");
    classB = builder.cls(shop, "B");
    diagram = builder.make<IDiagram>(shop, "Overview");
    chart = builder.make<CGIClassChart>(diagram);
    boxA = builder.make<CGIClass>(chart);
    boxA->SetModelObject(classA);
    boxA->setAttr("position", "2000,2000,12000,8000");
    builder.make<CGICompartment>(boxA)->setName("attributes");
    boxB = builder.make<CGIClass>(chart);
    boxB->SetModelObject(classB);
    boxB->setAttr("position", "30000,2000,40000,8000");
    arrow = builder.make<CGIArrow>(chart);
    arrow->setName("uses");
    // The route leaves A's right edge at x 12000 and meets B's left edge at x 30000; y 5000 is
    // halfway down both boxes.
    arrow->setAttr("points", "12000,5000;30000,5000");
    arrow->SetArrowSource(boxA);
    arrow->SetArrowTarget(boxB);

    sequence = builder.sequenceDiagram(shop, "Checkout");
    IClassifierRole* buyer = builder.role(sequence, "buyer");
    IClassifierRole* order = builder.role(sequence, "order");
    IMessage* place = builder.message(sequence, "place", buyer, order, "1");
    sequenceChart = builder.make<CGIMscChart>(sequence);
    buyerLine = builder.make<CGIMscColumnCR>(sequenceChart);
    buyerLine->SetModelObject(buyer);
    buyerLine->setAttr("position", "2000,2000,14000,40000");
    orderLine = builder.make<CGIMscColumnCR>(sequenceChart);
    orderLine->SetModelObject(order);
    orderLine->setAttr("position", "20000,2000,32000,40000");
    auto* message = builder.make<CGIMscMessage>(sequenceChart);
    message->SetModelObject(place);
    // Both ends sit on centre lines: (2000 + 14000) / 2 = 8000 and (20000 + 32000) / 2 = 26000.
    message->setAttr("points", "8000,8000;26000,8000");
    message->SetArrowSource(buyerLine);
    message->SetArrowTarget(orderLine);
}

int pixelsNear(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    // Clipping keeps pixelColor inside the image; an area wholly outside it gives an empty
    // rectangle, so the count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bound is strict: a channel that differs by 39 still matches, one that differs by
            // 40 does not.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace getest
