// Statuses, equality and refused decisions of graphic-item nodes.
#include <gtest/gtest.h>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/DiagramTestModel.h"

namespace {
using namespace diagramtest;

// Collected messages are global state. They are cleared before and after each test, so counts
// start from zero and nothing leaks into other suites.
class GraphicNodes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// Builds package Shop with class A and diagram D for each side, and lets fill draw the chart. fill
// is captured by value because the returned function outlives this call.
ModelVersion chartOf(std::function<void(ModelBuilder&, ModelSide, CGIObject*, IClass*)> fill)
{
    return [fill](ModelBuilder& b, ModelSide side) {
        ISubsystem* shop = b.package("Shop");
        IClass* a = b.cls(shop, "A");
        fill(b, side, b.make<CGIClassChart>(b.make<IDiagram>(shop, "D")), a);
    };
}

// With ignoreGraphics set, the status leaves out differences that concern the drawing alone.
SZVModification status(IZVTreeNode* node, bool ignoreGraphics) { return node->getStatus(ignoreGraphics); }

TEST_F(GraphicNodes, AMovedBoxDiffersOnlyGraphically)
{
    for (bool threeWay : {false, true}) {
        ThreeWayComparison cmp(chartOf([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a) {
                                   // The right box is shifted by 5 to the right; left and base
                                   // agree.
                                   box(b, chart, a, side == ModelSide::Right ? "5,0,15,10" : "0,0,10,10");
                               }),
                               threeWay, false);
        std::vector<IZVCGIObject*> nodes = graphicChildren(diagramNode(cmp));
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_FALSE(nodes[0]->isEqual(false));
        EXPECT_TRUE(nodes[0]->isEqual(true)) << "both boxes show A";
        EXPECT_EQ(status(nodes[0], true).kind, enumZVDiffKind::None);
        // With a base it is clear that the right side moved the box, hence Modified with value 1.
        // Without one, nobody can say which side changed, so the same difference is a Conflict.
        EXPECT_EQ(status(nodes[0], false),
                  threeWay ? SZVModification(enumZVDiffKind::Modified, 1) : SZVModification(enumZVDiffKind::Conflict));
    }
}

// The right side never has the box. Whether the base has it decides between added and deleted, and
// a left box that differs from the base turns the deletion into DeletedAndModified.
TEST_F(GraphicNodes, OneSidedKindsFollowTheBase)
{
    struct Row {
        const char* what;
        bool inBase;
        const char* leftRect;   // null: not on the left
        enumZVDiffKind kind;
        // In these rows 0 goes with a change made on the left and 1 with a deletion made on the
        // right.
        std::uint32_t value;
    };
    const Row rows[] = {
        {"added on the left", false, "0,0,10,10", enumZVDiffKind::Added, 0},
        {"deleted on the right", true, "0,0,10,10", enumZVDiffKind::Deleted, 1},
        {"deleted on the right, moved on the left", true, "1,1,11,11", enumZVDiffKind::DeletedAndModified, 1},
    };
    for (const Row& r : rows) {
        ThreeWayComparison cmp(chartOf([&](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a) {
                                   // The left and base boxes share one id, which ties the
                                   // remaining left item to its base.
                                   if (side == ModelSide::Left) box(b, chart, a, r.leftRect, fixedId(1));
                                   if (side == ModelSide::Base && r.inBase) box(b, chart, a, "0,0,10,10", fixedId(1));
                               }),
                               true, false);
        std::vector<IZVCGIObject*> nodes = graphicChildren(diagramNode(cmp));
        ASSERT_EQ(nodes.size(), 1u) << r.what;
        EXPECT_EQ(status(nodes[0], false), SZVModification(r.kind, r.value)) << r.what;
        // The move from "0,0,10,10" to "1,1,11,11" is purely graphical, so ignoring graphics
        // leaves a plain deletion. Added and Deleted stay what they are.
        const enumZVDiffKind ignoring =
            r.kind == enumZVDiffKind::DeletedAndModified ? enumZVDiffKind::Deleted : r.kind;
        EXPECT_EQ(status(nodes[0], true).kind, ignoring) << r.what << ": it shows an element";
    }
}

TEST_F(GraphicNodes, AnElementlessItemIsEqualIgnoringGraphicsOnlyUnderAPair)
{
    ThreeWayComparison cmp(chartOf([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a) {
                               CGIObject* both = box(b, chart, a, "0,0,10,10", fixedId(1));
                               // The rest exists on the right alone: a compartment inside the
                               // common box, and a second box without an element that has a
                               // compartment of its own.
                               if (side != ModelSide::Right) return;
                               compartment(b, both, "Attributes");
                               CGIObject* added = box(b, chart, nullptr, "20,0,30,10", fixedId(2));
                               compartment(b, added, "Operations");
                           }),
                           false, false);
    std::vector<IZVCGIObject*> nodes = graphicChildren(diagramNode(cmp));
    ASSERT_EQ(nodes.size(), 2u);
    // The first node is the pair and the second the right-only box, so the two compartments differ
    // in the kind of node above them.
    std::vector<IZVCGIObject*> underPair = graphicChildren(nodes[0]);
    std::vector<IZVCGIObject*> underSingle = graphicChildren(nodes[1]);
    ASSERT_EQ(underPair.size(), 1u);
    ASSERT_EQ(underSingle.size(), 1u);
    // Under a pair, the added compartment is a matter of drawing and vanishes when graphics are
    // ignored. Under the one-sided box it still counts as a difference.
    EXPECT_TRUE(underPair[0]->isEqual(true));
    EXPECT_FALSE(underPair[0]->isEqual(false));
    EXPECT_FALSE(underSingle[0]->isEqual(true));
}

// Taking a line into the merge requires both boxes it connects to be there. The source end is
// settled first, so the target alone is missing.
TEST_F(GraphicNodes, ALineNeedsItsEndsInTheMerge)
{
    ThreeWayComparison cmp(lineToNewBox, true, false);
    std::vector<IZVCGIObject*> nodes = graphicChildren(diagramNode(cmp));
    ASSERT_EQ(nodes.size(), 3u);
    // The list holds the source box, the target box and then the line; the name check guards this
    // order.
    IZVCGIObject* line = nodes[2];
    ASSERT_EQ(line->getName(), "Line");
    nodes[0]->setDecision(enumZVMergeSide::TakeLeft, false);   // the source box, on both sides
    SilenceMessageObject silent;
    // The line is new on the right, so taking the left means leaving it out, which needs no ends.
    EXPECT_TRUE(line->canTakeDecision(enumZVMergeSide::TakeLeft, true)) << "an exclusion is never refused";
    EXPECT_TRUE(line->canTakeDecision(enumZVMergeSide::None, true));
    EXPECT_TRUE(qlCollectedMessages().empty());
    EXPECT_FALSE(line->canTakeDecision(enumZVMergeSide::TakeRight, true));
    // The two permitted decisions above left no message, so the single one here belongs to the
    // refusal.
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    const std::string& text = qlCollectedMessages().front();
    EXPECT_NE(text.find("Line can be included in the merge only if"), std::string::npos) << text;
    // The message names the missing end; the source box was already decided.
    EXPECT_NE(text.find("\n* Target"), std::string::npos) << text;
    // Once the end is taken in, the line may follow.
    nodes[1]->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_TRUE(line->canTakeDecision(enumZVMergeSide::TakeRight, false));
}

TEST(GraphicRefusal, ListsTenItemsAndThenOthers)
{
    std::vector<std::string> missing;
    // Eleven names are one more than the message lists.
    for (int i = 1; i <= 11; ++i) missing.push_back("item" + std::to_string(i));
    const std::string text = IZVCGIObject::refusalText(29019, "Line", missing);
    // rfind with position 0 tests whether the text starts with this string. The number passed
    // selects the wording: 29019 speaks of merging "from the left", 29017 just of the merge.
    EXPECT_EQ(text.rfind("Operation cannot be completed:\nLine can be included in the merge from the left", 0), 0u);
    std::size_t lines = 0;
    // Counts the bullets; each search starts one character after the last hit, so none is counted
    // twice.
    for (std::size_t at = text.find("\n* "); at != std::string::npos; at = text.find("\n* ", at + 1)) ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_NE(text.find("\n* item10"), std::string::npos);
    EXPECT_EQ(text.find("item11"), std::string::npos);
    // The ending is 11 characters long, counting the line break.
    EXPECT_EQ(text.substr(text.size() - 11), "\nand others");
    EXPECT_EQ(IZVCGIObject::refusalText(29017, "Box", {"a"}).find("and others"), std::string::npos);
}
} // namespace

// Texts from the model go in once: a "%s" inside a label or an item name stays as it is.
TEST(GraphicRefusal, InsertedTextsAreNotScannedAgain)
{
    // If the text were scanned again after the label went in, the label's own "%s" would swallow
    // the item list. Comparing the complete text shows that the list lands in its proper place.
    const std::string text = IZVCGIObject::refusalText(29017, "Rate 100%s", {"Target"});
    EXPECT_EQ(text, "Operation cannot be completed:\nRate 100%s can be included in the merge only if the following "
                    "elements are already part of the merged diagram:\n* Target");
    // The same for the list: one name contains the placeholder and the other consists of nothing
    // else, and both come out unchanged.
    const std::string named = IZVCGIObject::refusalText(29017, "Box", {"a%sb", "%s"});
    EXPECT_NE(named.find("\n* a%sb\n* %s"), std::string::npos) << named;
}
