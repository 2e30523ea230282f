// Placing an item merged into a sequence chart and re-stacking the chart below it, read from
// the merged chart's items.
#include <gtest/gtest.h>

#include "platform/repository/Undoer.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/gmerge/SeqMergeFixture.h"

namespace {
using namespace sdtest;

// install runs once for the suite, while the notify state is reset on both sides of each test, so
// that neither an earlier suite nor a failed test leaves its state to the next one.
class Placement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// m1 to m4 with their occurrences, as the base and one side have them.
SideMsgs common(int y0 = 2000, int step = 2000)
{
    // The heights are y0 plus a multiple of step: the default gives 2000, 4000, 6000 and 8000, and
    // common(1000, 3000) gives 1000, 4000, 7000 and 10000.
    return {{"m1", "a", "b", y0, Shape::Arrow, true},
            {"m2", "b", "c", y0 + step, Shape::Arrow, true},
            {"m3", "c", "a", y0 + 2 * step, Shape::Arrow, true},
            {"m4", "a", "b", y0 + 3 * step, Shape::Arrow, true}};
}

// The common messages with extra inserted before the one at index at.
SideMsgs with(SideMsgs msgs, std::size_t at, Msg extra)
{
    // at may be at most msgs.size(); with four messages, 4 appends extra at the end. The list was
    // passed by value, so the caller's own is untouched.
    msgs.insert(msgs.begin() + std::ptrdiff_t(at), std::move(extra));
    return msgs;
}

SideMsgs only(Msg m) { return {std::move(m)}; }

struct Case {
    const char* what;
    SideMsgs left;         // the right and the base have the common messages
    std::string taken;     // taken from the left into the merged diagram made from the right
    // Only the names entered here are checked, so a case may leave out messages it has nothing to
    // say about.
    std::map<std::string, std::pair<int, int>> heights;   // start and end y in the merged chart
};

// The merged chart starts as the right draws it, with m1 to m4 at 2000 to 8000. In the first case
// M lands at 2000 + 1000 = 3000 and the rest follow at 5000, 7000 and 9000; the left's own height
// of 1500 plays no part. A box is 800 high, so B runs from 2010 to 2810 and m2 follows at 2820.
TEST_F(Placement, TheTakenItemGoesBetweenItsAnchorsAndTheChartBelowIsRestacked)
{
    const Case cases[] = {
        {"a message after a message starts 1000 below its end; the rest 2000 apart",
         with(common(1000, 3000), 1, {"M", "b", "c", 1500, Shape::Arrow, true}), "M",
         {{"m1", {2000, 2000}}, {"M", {3000, 3000}}, {"m2", {5000, 5000}}, {"m3", {7000, 7000}}, {"m4", {9000, 9000}}}},
        {"a box after a message starts 10 below its target port; the next message 10 below the box",
         with(common(1000, 3000), 1, {"B", "b", "c", 1500, Shape::Box}), "B",
         {{"m1", {2000, 2000}}, {"B", {2010, 2810}}, {"m2", {2820, 2820}}, {"m3", {4820, 4820}}}},
        {"a message with no preceding anchor starts at 2000; the rest 1000 apart below it",
         with(common(1000, 3000), 0, {"M", "b", "c", 500, Shape::Arrow, true}), "M",
         {{"M", {2000, 2000}}, {"m1", {3000, 3000}}, {"m2", {4000, 4000}}, {"m4", {6000, 6000}}}},
        {"a box with no preceding anchor starts at 30",
         with(common(1000, 3000), 0, {"B", "b", "c", 500, Shape::Box}), "B",
         {{"B", {30, 830}}, {"m1", {840, 840}}, {"m2", {1840, 1840}}}},
        {"a found message is anchored by its receiving end",
         with(common(1000, 3000), 1, {"F", "", "b", 1500, Shape::Found}), "F",
         {{"m1", {2000, 2000}}, {"F", {3000, 3000}}, {"m2", {5000, 5000}}}},
        {"a lost message's following anchor is searched from its sending end",
         with(common(1000, 3000), 1, {"L", "b", "", 1500, Shape::Lost}), "L",
         {{"m1", {2000, 2000}}, {"L", {3000, 3000}}, {"m2", {5000, 5000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Base and right are equal, so the taken item exists on the left alone and the chart
        // opened from the right starts without it.
        Talk talk(common(), c.left, common());
        ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
        ASSERT_EQ(talk.mergedItem(c.taken), nullptr);
        CGIObject* copy = talk.take(ModelSide::Left, c.taken);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(talk.mergedItem(c.taken), copy);
        for (const auto& [name, y] : c.heights) {
            EXPECT_EQ(talk.startY(name), y.first) << name;
            EXPECT_EQ(talk.endY(name), y.second) << name;
        }
    }
}

// The right's list holds M alone, so there is no neighbour to anchor it by. Unflagged, M goes to 0
// and the others are re-stacked 1000 apart, m1 at 1000 to m4 at 4000. Flagged as already shown, M
// keeps its copied height of 5000 and m1 stays at 2000.
TEST_F(Placement, WithNeitherAnchorTheItemGoesToTheTopUnlessTheChartShowedItAlready)
{
    for (std::uint32_t alreadyShown : {0u, 1u}) {
        SCOPED_TRACE(alreadyShown);
        // The right deleted every common message and added M.
        Talk talk(common(), common(), only({"M", "a", "b", 5000}));
        ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
        // The copy is made without placement because take would place it with the flag at 0; the
        // flag under test is passed to place below.
        CGIObject* copy = talk.take(ModelSide::Right, "M", false);
        ASSERT_NE(copy, nullptr);
        talk.place(ModelSide::Right, "M", copy, alreadyShown);
        if (alreadyShown) {
            EXPECT_EQ(talk.startY("M"), 5000);
            EXPECT_EQ(talk.startY("m1"), 2000);
            continue;
        }
        EXPECT_EQ(talk.startY("M"), 0);
        EXPECT_EQ(talk.endY("M"), 0);
        EXPECT_EQ(talk.startY("m1"), 1000);
        EXPECT_EQ(talk.startY("m4"), 4000);
    }
}

// Both sides have M between m1 and m2; the right draws it lower, and maybe to other lifelines.
TEST_F(Placement, AnItemBetweenItsAnchorsStaysUnlessItHangsOnOtherLifelines)
{
    // With "c" the right's M ends on the same lifeline as the left's; with "a" it ends on another
    // one, which is what makes the placement act.
    for (const char* rightTarget : {"c", "a"}) {
        SCOPED_TRACE(rightTarget);
        Talk talk(common(), with(common(), 1, {"M", "b", "c", 3000}), with(common(), 1, {"M", "b", rightTarget, 3500}));
        ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
        CGIObject* shown = talk.mergedItem("M");
        ASSERT_NE(shown, nullptr);
        // The state holds each item's attributes and references, so comparing it catches a moved
        // neighbour as well as a moved M.
        const std::vector<std::string> before = talk.mergedState();
        talk.place(ModelSide::Right, "M", shown, 1);
        if (std::string(rightTarget) == "c") {
            EXPECT_EQ(talk.mergedState(), before) << "nothing moves";
            continue;
        }
        auto* arrow = dynamic_cast<CGIArrow*>(shown);
        ASSERT_NE(arrow, nullptr);
        // The ends are compared by id, which an element shares across the sides and the merge, not
        // by pointer.
        EXPECT_EQ(arrow->GetArrowTarget()->GetModelObject()->getID(), talk.named(ModelSide::Left, "a")->getID())
            << "the copy now ends on a's lifeline, as on the right";
        // The centre of a's lifeline is 0 + 2000 / 2 = 1000.
        EXPECT_EQ(arrow->GetTargetEndPoint().x, centre("a"));
        EXPECT_EQ(talk.startY("M"), 3000) << "1000 below m1";
    }
}

// The left draws M after m4 higher than the right draws m1 to m4; or inserts it after m1.
TEST_F(Placement, TheCopyLiesBelowTheEventItFollowsInTheDrawingAndInTheMessageOrder)
{
    struct OrderCase {
        const char* what;
        SideMsgs left;
        std::vector<std::string> order;
        std::map<std::string, std::pair<int, int>> heights;
    };
    // The right draws m1 to m4 at 20000, 22000, 24000 and 26000. M follows m4 in the first case
    // and lands at 26000 + 1000 = 27000, although the left draws it at 5000. In the second it
    // follows m1 at 21000, and m2 is pushed to 23000.
    const OrderCase cases[] = {
        {"drawn above the message it follows", with(common(1000, 1000), 4, {"M", "a", "c", 5000}),
         {"m1", "m2", "m3", "m4", "M"}, {{"m4", {26000, 26000}}, {"M", {27000, 27000}}}},
        {"between two messages in the model", with(common(1000, 1000), 1, {"M", "a", "c", 1500}),
         {"m1", "M", "m2", "m3", "m4"}, {{"m1", {20000, 20000}}, {"M", {21000, 21000}}, {"m2", {23000, 23000}}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Talk talk(common(), c.left, common(20000, 2000));
        ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
        // Taken twice: the second take leaves it where the first put it.
        for (int take = 0; take < 2; ++take) {
            SCOPED_TRACE(take);
            ASSERT_NE(talk.take(ModelSide::Left, "M"), nullptr);
            EXPECT_EQ(talk.messageOrder(), c.order);
            for (const auto& [name, y] : c.heights) {
                EXPECT_EQ(talk.startY(name), y.first) << name;
                EXPECT_EQ(talk.endY(name), y.second) << name;
            }
        }
    }
}

TEST_F(Placement, UndoTakesThePlacementBack)
{
    Talk talk(common(), with(common(1000, 3000), 1, {"M", "b", "c", 1500, Shape::Arrow, true}), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    // The copy stays unplaced, so that the state read next is the one just before placement.
    CGIObject* copy = talk.take(ModelSide::Left, "M", false);
    ASSERT_NE(copy, nullptr);
    const std::vector<std::string> before = talk.mergedState();
    // Drops the copy's own transaction, which leaves the placement as the sole step in the
    // history. A single undo must then restore the whole state, the re-stacked messages included.
    Undoer::instance()->clearHistory();
    talk.place(ModelSide::Left, "M", copy);
    // Without a visible change here, the comparison after the undo would pass even if undo did
    // nothing.
    ASSERT_NE(talk.mergedState(), before);
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(talk.mergedState(), before);
    ASSERT_TRUE(Undoer::instance()->redo());
    EXPECT_EQ(talk.startY("M"), 3000);
}

} // namespace
