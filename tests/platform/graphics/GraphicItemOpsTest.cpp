/*
 * Exercises what graphic items and charts do beyond storing attributes: parsing rectangles, making
 * and deleting items, extending lifelines, adding execution occurrences and following another
 * item. Each test builds its own small model, so the tests share no state but the metaclasses,
 * which are registered once before the first of them. Model elements and diagrams come first, then
 * the chart, then its items, because each is made inside or points to the one before.
 */
#include <gtest/gtest.h>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

namespace {
class GraphicItemOps : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
};

// Takes the number from the format table, so the tests still hold when the current format gets a
// new archive version.
int currentArchive() { return UnitFormat::info(FormatVersion::Current).archiveVersion; }
} // namespace

TEST_F(GraphicItemOps, RectanglesParseOnlyFourIntegers)
{
    EXPECT_EQ(GIRect::parse("10,-20,110,80"), (GIRect{10, -20, 110, 80}));
    EXPECT_EQ(GIRect::parse("10,-20,110,80")->toString(), "10,-20,110,80");
    // Blanks, letters, a trailing comma and a wrong count of numbers are all refused; negative
    // numbers are accepted, as the lines above show.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,", "1,2,3,4,5", "a,2,3,4", "1, 2,3,4", "1,2,3,4 "})
        EXPECT_FALSE(GIRect::parse(bad)) << bad;
}

TEST_F(GraphicItemOps, ChartsMakeAndDeleteItemsAndBoxesHoldCompartments)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    auto* diagram = b.make<IStructureDiagram>(c->getOwner(), "D");
    auto* chart = b.make<CGIClassChart>(diagram);
    EXPECT_EQ(getChartOf(diagram), chart);
    EXPECT_EQ(getChartOf(c), nullptr);

    // The chart chooses the item's class from the model element: a class gets a CGIClass box,
    // already linked to it and placed in the chart.
    CGIObject* box = chart->CreateItemFor(c);
    ASSERT_NE(dynamic_cast<CGIClass*>(box), nullptr);
    EXPECT_EQ(box->GetModelObject(), c);
    EXPECT_EQ(box->GetChart(), chart);
    EXPECT_EQ(b.project().findById(box->getID()), box);
    EXPECT_EQ(chart->CreateItemFor(nullptr), nullptr);
    // A new item has version 0 until PostCreate stamps it with the current archive version.
    EXPECT_EQ(box->getArchiveVersion(), 0);
    box->PostCreate();
    EXPECT_EQ(box->getArchiveVersion(), currentArchive());

    auto* cls = static_cast<CGIClass*>(box);
    auto* attrs = b.make<CGICompartment>(cls);
    attrs->setName("Attributes");
    // The label stands between the two compartments to show that GetCompartments skips other items
    // and keeps the order of the rest.
    b.make<CGIMessageLabel>(cls);
    auto* ops = b.make<CGICompartment>(cls);
    EXPECT_EQ(cls->GetCompartments(), (std::vector<CGICompartment*>{attrs, ops}));
    EXPECT_EQ(attrs->GetName(), "Attributes");
    EXPECT_FALSE(cls->getRectangle());
    cls->setRectangle({1, 2, 3, 4});
    EXPECT_EQ(cls->getRectangle(), (GIRect{1, 2, 3, 4}));

    auto* note = b.make<CGIAnnotation>(chart);
    // The note moves from the chart into the box. A null parent is refused, so the note stays
    // there and goes with the box in the deletion below.
    EXPECT_TRUE(note->SetParent(cls));
    EXPECT_EQ(note->GetParent(), cls);
    EXPECT_FALSE(note->SetParent(nullptr));

    // Deleting takes the item with what it holds; an item of another chart stays.
    auto* otherChart = b.make<CGIClassChart>(b.make<IStructureDiagram>(c->getOwner(), "E"));
    auto* elsewhere = b.make<CGIClass>(otherChart);
    // One list mixes the chart's own box, a box of another chart and a null. The first is deleted
    // with its compartments, label and note, and the other two are passed over.
    chart->DeleteItems({cls, elsewhere, nullptr});
    EXPECT_TRUE(chart->GetElementList().empty());
    EXPECT_EQ(otherChart->GetElementList(), (std::vector<CGIObject*>{elsewhere}));
}

TEST_F(GraphicItemOps, LifelinesExtendAndMessagesGetExecutionOccurrences)
{
    ModelBuilder b;
    ISubsystem* p = b.package("P");
    IMSC* sd = b.sequenceDiagram(p, "S");
    IClassifierRole* ra = b.role(sd, "a");
    IClassifierRole* rb = b.role(sd, "b");
    IMessage* m = b.message(sd, "go", ra, rb);
    auto* chart = b.make<CGIMscChart>(sd);
    EXPECT_EQ(chart->getLifelinesBottomY(), 0);
    auto* la = b.make<CGIMscColumn>(chart);
    auto* lb = b.make<CGIMscColumn>(chart);
    la->setAttr("position", "0,0,10,400");
    lb->setAttr("position", "100,0,110,520");
    EXPECT_EQ(chart->getLifelinesBottomY(), 520);
    // The amount is added to each lifeline's own bottom, not to a common one: 400 + 30 = 430 and
    // 520 + 30 = 550. The chart then reports the lowest of them.
    chart->extendLifelines(30);
    EXPECT_EQ(la->getAttr("position"), "0,0,10,430");
    EXPECT_EQ(chart->getLifelinesBottomY(), 550);

    auto* msg = b.make<CGIMscMessage>(chart);
    msg->SetModelObject(m);
    msg->SetArrowSource(la);
    msg->SetArrowTarget(lb);
    EXPECT_EQ(msg->GetSourceExec(), nullptr);
    // The message needs its model object and both end items before this call: the lifelines become
    // the parents of the new occurrence items, and the model message gets matching occurrences
    // that those items show.
    msg->AddExecutionOccurrences(true);
    auto* src = msg->GetSourceExec();
    auto* tgt = msg->GetTargetExec();
    ASSERT_NE(src, nullptr);
    ASSERT_NE(tgt, nullptr);
    EXPECT_EQ(src->GetParent(), la);
    EXPECT_EQ(tgt->GetParent(), lb);
    ASSERT_NE(dynamic_cast<IExecutionOccurrence*>(m->GetSourceExec()), nullptr);
    EXPECT_EQ(src->GetModelObject(), m->GetSourceExec());
    EXPECT_EQ(tgt->GetModelObject(), m->GetTargetExec());
    EXPECT_EQ(src->getArchiveVersion(), currentArchive());
    // A second call finds both ends complete.
    msg->AddExecutionOccurrences(true);
    // The same pointers come back, so calling again neither replaces the occurrences nor adds
    // others at the ends.
    EXPECT_EQ(msg->GetSourceExec(), src);
    EXPECT_EQ(m->GetTargetExec(), tgt->GetModelObject());
}

TEST_F(GraphicItemOps, LabelsReportWhetherTheyFollowAnItem)
{
    ModelBuilder b;
    auto* chart = b.make<CGIClassChart>(b.make<IStructureDiagram>(b.package("P"), "D"));
    auto* line = b.make<CGIAssociationEnd>(chart);
    auto* label = b.make<CGIMessageLabel>(chart);
    // The status is asked through the interface, as a caller that knows nothing of labels would
    // do. It goes from 0 to 1 once the "follows" reference is set.
    const IGIReflectorInterface& reflector = *label;
    EXPECT_EQ(reflector.getReflectorStatus(), 0);
    label->setRef("follows", line);
    EXPECT_EQ(reflector.getReflectorStatus(), 1);
    line->setAttr("rpn", "r1");
    EXPECT_EQ(line->GetRpn(), "r1");
}
