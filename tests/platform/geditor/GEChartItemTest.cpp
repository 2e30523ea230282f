// Names of sequence messages: each keeps to the room above its line up to the message or lifeline
// head drawn above it, shrinking with the zoom and left out when it would be too small to read;
// the last message of its span goes under its line when the room above cannot hold its name.
#include <QGraphicsScene>

#include "platform/geditor/CGEChartItem.h"
#include "platform/geditor/CGESceneBuilder.h"
#include "tests/platform/geditor/GEditorFixture.h"

namespace getest {
namespace {

CGEChartItem* drawnItem(const CGESceneBuilder& built, const CGIObject* item)
{
    const CGESceneBuilder::Drawn* drawn = built.Find(item);
    return drawn ? static_cast<CGEChartItem*>(drawn->item) : nullptr;
}

CGIMscMessage* message(ModelBuilder& builder, CGIMscChart* chart, IMSC* sequence, const char* name, const char* points)
{
    IClassifierRole* role = builder.role(sequence, std::string(name) + "Role");
    auto* shown = builder.make<CGIMscMessage>(chart);
    shown->SetModelObject(builder.message(sequence, name, role, role, "1"));
    shown->setAttr("points", points);
    return shown;
}

TEST_F(EditorTest, MessageNamesKeepToTheRoomAboveTheirLines)
{
    // Lifeline heads end at 3600; "place" runs at 8000 from buyer to order.
    auto* articleLine = builder.make<CGIMscColumnCR>(sequenceChart);
    articleLine->setAttr("position", "38000,2000,50000,40000");
    CGIMscMessage* sideways = message(builder, sequenceChart, sequence, "check", "26000,9000;44000,9000");
    CGIMscMessage* under = message(builder, sequenceChart, sequence, "reply", "26000,9500;8000,9500");
    CGIMscMessage* place = nullptr;
    for (CGIObject* item : sequenceChart->GetElementList())
        if (!place) place = dynamic_cast<CGIMscMessage*>(item);
    QGraphicsScene scene;
    CGESceneBuilder built;
    built.Build(scene, sequenceChart);

    struct Case {
        double scale;           // device pixels per chart unit
        int placePixels;        // 0: left out
        int checkPixels;
        int replyPixels;
        bool replyBelow;        // "reply" under its line
    };
    // "reply" has 1500 above it (to "place", whose line it spans) and nothing below it down to
    // the lifelines' ends; "check" spans none of them and reaches up to the heads, as "place"
    // does. Below a line a name takes at most CGEChartItem::kMaxRoomBelow.
    const Case cases[] = {
        {0.05, 12, 12, 12, false},
        {0.01, 12, 12, 12, true},
        {0.006, 12, 12, 12, true},
        {0.002, 0, 0, 0, true},     // no room holds the smallest size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const QTransform toDevice = QTransform::fromScale(c.scale, c.scale);
        const std::pair<CGIMscMessage*, int> expected[] = {{place, c.placePixels}, {sideways, c.checkPixels}, {under, c.replyPixels}};
        for (const auto& [item, pixels] : expected) {
            CGEChartItem* shape = drawnItem(built, item);
            ASSERT_NE(shape, nullptr);
            const auto names = shape->placeLabels(toDevice);
            if (pixels == 0) {
                EXPECT_TRUE(names.empty());
                continue;
            }
            ASSERT_EQ(names.size(), 1u);
            if (pixels > 0) EXPECT_EQ(names[0].pixels, pixels);
            else EXPECT_TRUE(names[0].pixels >= CGEChartItem::kMinNamePixels && names[0].pixels < CGEChartItem::kNamePixels);
            // Inside the room: below what is drawn above and above its own line, or under it.
            const double line = item == place ? 8000 : item == sideways ? 9000 : 9500;
            const double above = item == under ? 8000 : 3600;
            if (item == under && c.replyBelow) {
                EXPECT_GT(names[0].box.top(), line * c.scale);
                EXPECT_LE(names[0].box.bottom(), (line + CGEChartItem::kMaxRoomBelow) * c.scale);
            } else {
                EXPECT_LE(names[0].box.bottom(), line * c.scale);
                EXPECT_GT(names[0].box.top(), above * c.scale);
            }
            EXPECT_TRUE(shape->boundingRect().contains(toDevice.inverted().mapRect(names[0].box).center()));
        }
    }
}

} // namespace
} // namespace getest
