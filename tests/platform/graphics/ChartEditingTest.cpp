// Editing charts: arrows' ends and ports, reconnecting and moving items, taking new items in,
// the sequence chart's tidy-ups, and undo of every change.
#include <gtest/gtest.h>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/graphics/IGITransform.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"
#include "tests/support/ElementState.h"
#include "tests/support/ModelBuilder.h"

namespace {
// The undo history belongs to a shared instance, not to the fixture, so it is cleared on both
// sides of a test: checks such as canUndo would otherwise see transactions of the test before.
class ChartEditing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    void SetUp() override { Undoer::instance()->clearHistory(); }
    void TearDown() override { Undoer::instance()->clearHistory(); }
};

// A sequence chart with lifelines a (x 0..2000) and b (x 10000..12000), 0..20000 high.
struct Seq {
    // Declaration order matters here: the initialisers run from top to bottom, msc needs b, chart
    // needs msc, and line() uses both b and chart.
    ModelBuilder b;
    IMSC* msc = b.sequenceDiagram(b.package("P"), "S");
    CGIMscChart* chart = b.make<CGIMscChart>(msc);
    CGIMscColumnCR* a = line(0);
    CGIMscColumnCR* c = line(10000);

    CGIMscColumnCR* line(int x)
    {
        auto* l = b.make<CGIMscColumnCR>(chart);
        l->setAttr("position", std::to_string(x) + ",0," + std::to_string(x + 2000) + ",20000");
        return l;
    }
    // Without points the arrow is level at height y, from a's centre line (x 1000) to c's (x
    // 11000). When points are given they are stored as they stand and y plays no part.
    CGIMscMessage* arrow(int y, const char* points = nullptr)
    {
        auto* m = b.make<CGIMscMessage>(chart);
        m->SetArrowSource(a);
        m->SetArrowTarget(c);
        m->setAttr("points", points ? points : ("1000," + std::to_string(y) + ";11000," + std::to_string(y)));
        return m;
    }
    // The horizontal range is 0..10 on either lifeline, even on c at x 10000, so a test can tell a
    // computed place from the starting one.
    CGIMscExecutionOccurrence* occurrence(CGIObject* on, int top, int bottom)
    {
        auto* e = b.make<CGIMscExecutionOccurrence>(on);
        e->setAttr("position", "0," + std::to_string(top) + ",10," + std::to_string(bottom));
        return e;
    }
    // Every item's attributes and references, one line each.
    std::vector<std::string> state() const
    {
        // The lists are compared in order, so an undo that brings an item back at another place in
        // the chart fails as well as one that loses an attribute.
        std::vector<std::string> out;
        for (CGIObject* item : chart->GetElementList()) out.push_back(elementState(*item));
        return out;
    }
};

// A missing or malformed position comes out as a default rectangle, so the caller's comparison
// fails instead of an empty optional being read.
GIRect rectOf(const IDObject* item) { return GIRect::parse(item->getAttr("position")).value_or(GIRect{}); }

// Runs edit in an undo transaction; undo must give the chart back as it was, redo as edited.
template <class Edit> void expectUndone(Seq& s, Edit edit)
{
    // The state is kept as text, not as pointers, so it can still be compared after the edit has
    // taken items out of the chart.
    const std::vector<std::string> before = s.state();
    Undoer::instance()->startTransaction();
    edit();
    Undoer::instance()->endTransaction();
    const std::vector<std::string> after = s.state();
    ASSERT_NE(after, before) << "the edit changed something";
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(s.state(), before);
    // Redo comes last so that the chart is left edited: the tests check the new values after this
    // helper returns, and one of them undoes the edit once more.
    ASSERT_TRUE(Undoer::instance()->redo());
    EXPECT_EQ(s.state(), after);
}
} // namespace

TEST_F(ChartEditing, ArrowsGiveTheirStoredEndsAndTheirPortsOnTheLifelines)
{
    Seq s;
    // The stored ends lie 100 to the left of the centre lines x 1000 and 11000, so the end points
    // and the ports must give different x values while y stays the same.
    CGIMscMessage* m = s.arrow(0, "900,3000;5000,3500;10900,4000");
    EXPECT_EQ(m->GetSourceEndPoint(), (GIPoint{900, 3000}));
    EXPECT_EQ(m->GetTargetEndPoint(), (GIPoint{10900, 4000}));
    EXPECT_EQ(m->GetGlobalSourcePort(), (GIPoint{1000, 3000})) << "on a's centre line";
    EXPECT_EQ(m->GetGlobalTargetPort(), (GIPoint{11000, 4000}));
    // An end on an occurrence item takes the lifeline that holds it; no end item: the stored point.
    m->SetArrowTarget(s.occurrence(s.c, 3000, 5000));
    // The occurrence's own centre would be x 5; 11000 shows that the port is taken from lifeline
    // c.
    EXPECT_EQ(m->GetGlobalTargetPort(), (GIPoint{11000, 4000}));
    auto* lost = s.b.make<CGIMscLostMsg>(s.chart);
    lost->setAttr("points", "1000,100;4000,200");
    EXPECT_EQ(lost->GetGlobalTargetPort(), (GIPoint{4000, 200}));
    EXPECT_EQ(s.b.make<CGIArrow>(s.chart)->GetSourceEndPoint(), (GIPoint{})) << "no route";
    m->SetEndPoints({1, 2}, {3, 4});
    EXPECT_EQ(m->getAttr("points"), "1,2;3,4") << "bends are dropped";
}

TEST_F(ChartEditing, TransformsMapPointsAndItemsKeepChartCoordinates)
{
    std::unique_ptr<IGITransform> t = IGIGraphicUtils::createTransform();
    EXPECT_EQ(t->transformPoint({7, -3}), (GIPoint{7, -3}));
    IGITransform shift;
    shift.dx = 100;
    IGITransform scale;
    scale.m11 = scale.m22 = 2;
    // A transform added later is applied to the point earlier: (10, 20) doubles to (20, 40) and
    // then shifts to (120, 40). The other order would give (220, 40).
    t->concat(shift);   // t = shift
    t->concat(scale);   // then scale first, shift after
    EXPECT_EQ(t->transformPoint({10, 20}), (GIPoint{120, 40}));
    Seq s;
    CGIMscExecutionOccurrence* nested = s.occurrence(s.a, 0, 10);
    std::unique_ptr<IGITransform> chain = IGIGraphicUtils::createTransform();
    // The occurrence is nested in a lifeline, yet its chain of transforms leaves the point as it
    // was, because nested items hold chart coordinates and not offsets from their holder.
    nested->ConcatAllTransforms(*chain);
    EXPECT_EQ(chain->transformPoint({5, 6}), (GIPoint{5, 6}));
}

TEST_F(ChartEditing, ReconnectingAnArrowSetsItsEndsAndRefusesOtherCharts)
{
    Seq s;
    CGIMscMessage* m = s.arrow(2000);
    std::string message = "stale";
    // The arrow is turned round, from c to a. The message starts as "stale" so that the check
    // below proves a success clears it.
    expectUndone(s, [&] { ASSERT_TRUE(s.chart->reconnectArrow(m, s.c, {11000, 5000}, s.a, {1000, 6000}, message)); });
    EXPECT_EQ(m->GetArrowSource(), s.c);
    EXPECT_EQ(m->GetArrowTarget(), s.a);
    EXPECT_EQ(m->getAttr("points"), "11000,5000;1000,6000");
    EXPECT_TRUE(message.empty());

    Seq other;
    // Two refusals are covered: first the arrow belongs to another chart, then the arrow is this
    // chart's own but its new source is not. Each leaves a text in message.
    EXPECT_FALSE(s.chart->reconnectArrow(other.arrow(0), s.a, {}, s.c, {}, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(s.chart->reconnectArrow(m, other.a, {}, s.c, {}, message));
    EXPECT_EQ(m->GetArrowSource(), s.c) << "a refusal changes nothing";
}

TEST_F(ChartEditing, MovingItemsTakesWhatTheyHoldAndWithFlagOneTheirArrows)
{
    Seq s;
    CGIMscExecutionOccurrence* onA = s.occurrence(s.a, 1000, 2000);
    CGIMscMessage* between = s.arrow(1500);
    auto* note = s.b.make<CGIAnnotation>(s.chart);
    note->setRectangle({0, 0, 100, 100});
    // The list names a and also onA, which a holds. A move that handled both entries separately
    // would shift onA twice, to 2000..3000 instead of 1500..2500.
    expectUndone(s, [&] { s.chart->moveItems({s.a, onA, s.c}, 10, 500, 0); });
    EXPECT_EQ(rectOf(s.a), (GIRect{10, 500, 2010, 20500}));
    EXPECT_EQ(rectOf(onA), (GIRect{10, 1500, 20, 2500})) << "moved once with its lifeline";
    EXPECT_EQ(between->getAttr("points"), "1000,1500;11000,1500") << "arrows stay without flag 1";
    EXPECT_EQ(rectOf(note), (GIRect{0, 0, 100, 100}));
    // Both ends of the arrow are in the list, so with flag 1 its points follow: y 1500 + 100 =
    // 1600.
    s.chart->moveItems({s.a, s.c}, 0, 100, 1);
    EXPECT_EQ(between->getAttr("points"), "1000,1600;11000,1600");
    s.chart->moveItems({note}, 0, 0, 1);
    EXPECT_EQ(rectOf(note), (GIRect{0, 0, 100, 100}));
}

TEST_F(ChartEditing, NewItemsComeIntoTheChartAndArePopulated)
{
    Seq s;
    Seq elsewhere;
    CGIMscMessage* stray = elsewhere.arrow(0);
    // The item starts in another chart, and the notification itself brings it over to this one.
    s.chart->notifyNewItem(stray);
    EXPECT_EQ(stray->GetChart(), s.chart);
    s.chart->notifyNewItem(s.arrow(100));
    s.chart->notifyNewItem(nullptr);
    // The stray and the new arrow make two; the null is ignored.
    EXPECT_EQ(s.chart->getNewItemCount(), 2u);
    const std::uint64_t before = s.chart->getPopulationCount();
    s.chart->Populate();
    EXPECT_EQ(s.chart->getNewItemCount(), 0u);
    // The population count goes up by one for the call, not by one for each of the two waiting
    // items.
    EXPECT_EQ(s.chart->getPopulationCount(), before + 1);
    s.chart->disableLayoutManagers();
    EXPECT_FALSE(s.chart->areLayoutManagersEnabled());
    s.chart->enableLayoutManagers(true);
    EXPECT_TRUE(s.chart->areLayoutManagersEnabled());
}

TEST_F(ChartEditing, ASequenceChartGivesItsDiagramsCollaboration)
{
    Seq s;
    EXPECT_EQ(s.chart->getCollaborationModel(), s.msc->getCollaboration());
    ModelBuilder b;
    // This chart sits directly in a package, so there is no sequence diagram to take a
    // collaboration from and the result is null.
    auto* loose = b.make<CGIMscChart>(b.package("Q"));
    EXPECT_EQ(loose->getCollaborationModel(), nullptr);
}

TEST_F(ChartEditing, OperandsTileTheirOperator)
{
    Seq s;
    auto* op = s.b.make<CGIMscInteractionOperator>(s.chart);
    op->setRectangle({0, 1000, 5000, 9000});
    // The lower operand is made first, so the tiling has to order operands by position and not by
    // creation.
    auto* lower = s.b.make<CGIMscInteractionOperand>(op);
    lower->setRectangle({100, 2500, 4000, 4000});
    auto* upper = s.b.make<CGIMscInteractionOperand>(op);
    upper->setRectangle({100, 1200, 4000, 3000});
    expectUndone(s, [&] { s.chart->adjustPartitionLinesIfNecessary(); });
    // Both operands take the operator's width, 0..5000. The first is stretched up to the
    // operator's top at 1000 and the last down to its bottom at 9000. Where they overlapped,
    // 2500..3000, the upper one's bottom becomes the shared line.
    EXPECT_EQ(*upper->getRectangle(), (GIRect{0, 1000, 5000, 3000}));
    EXPECT_EQ(*lower->getRectangle(), (GIRect{0, 3000, 5000, 9000}));
}

TEST_F(ChartEditing, LifelinesReachBelowTheLowestMessage)
{
    Seq s;
    s.arrow(4000);
    // The lowest message end is 25000, and a lifeline that is too short is drawn to 1000 below it,
    // so a's bottom goes from 20000 to 26000.
    s.arrow(0, "1000,24000;11000,25000");
    s.c->setAttr("position", "10000,0,12000,30000");
    expectUndone(s, [&] { s.chart->adjustLifelinesIfNecessary(); });
    EXPECT_EQ(rectOf(s.a), (GIRect{0, 0, 2000, 26000}));
    EXPECT_EQ(rectOf(s.c), (GIRect{10000, 0, 12000, 30000})) << "one reaching lower already stays";
}

TEST_F(ChartEditing, AnOccurrenceSpansTheMessageEndsAtIt)
{
    Seq s;
    CGIMscExecutionOccurrence* onC = s.occurrence(s.c, 0, 10);
    CGIMscExecutionOccurrence* alone = s.occurrence(s.a, 0, 10);
    CGIMscExecutionOccurrence* short_ = s.occurrence(s.a, 0, 10);
    CGIMscMessage* first = s.arrow(2000);
    CGIMscMessage* second = s.arrow(0, "11000,3000;1000,3200");
    // These references tie message ends to occurrences: onC gets the end at y 2000 and the start
    // at y 3000, so it spans 2000..3000. short_ gets the single end at y 3200 and takes the
    // minimum height, 3200 + 500 = 3700. Horizontally each reaches 150 to both sides of its
    // lifeline's centre.
    first->setRef("targetExec", onC);
    second->setRef("sourceExec", onC);
    second->setRef("targetExec", short_);
    expectUndone(s, [&] { s.chart->AdjustExecutionOccurrences(); });
    EXPECT_EQ(rectOf(onC), (GIRect{10850, 2000, 11150, 3000}));
    EXPECT_EQ(rectOf(short_), (GIRect{850, 3200, 1150, 3700})) << "at least 500 tall";
    EXPECT_EQ(rectOf(alone), (GIRect{0, 0, 10, 10})) << "no message: left alone";
}

TEST_F(ChartEditing, OverlappingOccurrencesOnALifelineJoinAndUndoBringsTheLowerBack)
{
    Seq s;
    // 1000..3000 and 2500..4000 overlap and join to 1000..4000. apart begins at 5000, beyond that
    // range, and otherLine overlaps in height but is on the other lifeline, so both stay.
    CGIMscExecutionOccurrence* upper = s.occurrence(s.a, 1000, 3000);
    CGIMscExecutionOccurrence* lower = s.occurrence(s.a, 2500, 4000);
    CGIMscExecutionOccurrence* apart = s.occurrence(s.a, 5000, 6000);
    CGIMscExecutionOccurrence* otherLine = s.occurrence(s.c, 2000, 3500);
    CGIMscMessage* m = s.arrow(3500);
    m->setRef("sourceExec", lower);
    m->setRef("targetExec", otherLine);
    // The id is read while the item is still in the project; afterwards its absence is checked by
    // lookup, without touching the pointer.
    const QlId lowerId = lower->getID();
    expectUndone(s, [&] { s.chart->MergeExecutionOccurrences(); });
    EXPECT_EQ(rectOf(upper), (GIRect{0, 1000, 10, 4000}));
    EXPECT_EQ(m->GetSourceExec(), upper);
    EXPECT_EQ(s.b.project().findById(lowerId), nullptr) << "the lower one is gone";
    EXPECT_EQ(rectOf(apart), (GIRect{0, 5000, 10, 6000}));
    EXPECT_EQ(otherLine->GetParent(), s.c);
    // The helper ended with a redo, so this undo takes the merge back again. The lookup must then
    // give the same object as before, not a copy, as the test's pointer is compared with it.
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(s.b.project().findById(lowerId), lower) << "back in its place";
    EXPECT_EQ(lower->GetParent(), s.a);
    EXPECT_EQ(m->GetSourceExec(), lower);
}

TEST_F(ChartEditing, ADeletionOutsideATransactionIsFinalAndDroppedHistoryFreesWhatItKept)
{
    Seq s;
    CGIMscMessage* m = s.arrow(100);
    const QlId id = m->getID();
    // No transaction is open here, so nothing is recorded and canUndo stays false.
    s.chart->DeleteItems({m});
    EXPECT_EQ(s.b.project().findById(id), nullptr);
    EXPECT_FALSE(Undoer::instance()->canUndo());
    // Kept by a transaction, then freed when the history goes (the sanitizer build checks it).
    CGIMscMessage* kept = s.arrow(200);
    Undoer::instance()->startTransaction();
    s.chart->DeleteItems({kept});
    Undoer::instance()->endTransaction();
    EXPECT_TRUE(Undoer::instance()->canUndo());
    Undoer::instance()->clearHistory();
    EXPECT_FALSE(Undoer::instance()->remembers());
}
