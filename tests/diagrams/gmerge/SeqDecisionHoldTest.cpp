// Deciding a sequence diagram as a whole recomputes its mixed decisions once, when the subtree is
// decided: every node of the tree ends as it does when each child's decision recomputes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "gemdi/engine/tree/ZVMixedDecisionHolds.h"
#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/gmerge/SeqMergeFixture.h"

namespace {
using namespace sdtest;

constexpr enumZVMergeSide TakeLeft = enumZVMergeSide::TakeLeft;
constexpr enumZVMergeSide TakeRight = enumZVMergeSide::TakeRight;

// m2 moves and has occurrences (dependents of its node), m3 changes its receiver on the left,
// m4 is the left's only, m5 (found) the right's only, m6 is a box; the right lists m3 before m2.
SideMsgs baseMsgs()
{
    return {{"m1", "a", "b", 2000}, {"m2", "b", "c", 4000, Shape::Arrow, true}, {"m3", "a", "c", 6000},
            {"m6", "c", "b", 9000, Shape::Box}};
}
SideMsgs leftMsgs()
{
    return {{"m1", "a", "b", 2000},
            {"m2", "b", "c", 4500, Shape::Arrow, true},
            {"m3", "a", "b", 6000},
            {"m4", "c", "a", 7000, Shape::Arrow, true},
            {"m6", "c", "b", 9000, Shape::Box}};
}
SideMsgs rightMsgs()
{
    // m1 and m6 lie 500 lower than in the base. m2 keeps its height of 4000 and changes only its
    // place in the message order.
    return {{"m1", "a", "b", 2500},
            {"m3", "a", "c", 6000},
            {"m2", "b", "c", 4000, Shape::Arrow, true},
            {"m5", "a", "b", 8000, Shape::Found},
            {"m6", "c", "b", 9500, Shape::Box}};
}

using Step = std::function<void(Talk&)>;

// The diagram node is looked up when the step runs, not when it is made: the cases are listed
// before any Talk exists, and each case runs on two different ones.
Step whole(enumZVMergeSide decision)
{
    return [decision](Talk& t) { t.diagramNode()->setDecision(decision, false); };
}
// Decides the node of the message itself. The name is captured as a pointer, which is enough for
// the string literals passed here. A failed ASSERT leaves only this lambda; run still goes on to
// the next step.
Step message(ModelSide side, const char* name, enumZVMergeSide decision)
{
    return [=](Talk& t) {
        IZVTreeNode* node = t.manager().findNode(IZVCmpObject(t.named(side, name)));
        ASSERT_NE(node, nullptr) << name;
        node->setDecision(decision, false);
    };
}
// Decides the graphic-item node that shows the message, where message() decides the node of the
// model element.
Step item(ModelSide side, const char* name, enumZVMergeSide decision)
{
    return [=](Talk& t) {
        IZVCGIObject* node = t.itemNode(side, name);
        ASSERT_NE(node, nullptr) << name;
        node->setDecision(decision, false);
    };
}
Step openMerged()
{
    return [](Talk& t) { ASSERT_NE(t.diagramNode()->openMergedDiagram(), nullptr); };
}

// automatic is handed to startMerge; the steps run in order, after the diagram's children are
// built.
struct Case {
    const char* name;
    bool automatic;
    std::vector<Step> steps;
};

// held counts the recomputes held back during the steps alone.
struct Outcome {
    std::string tree;
    std::uint64_t held = 0;
};

// Sets the static switch for one run. The destructor turns holding on whatever the state was
// before, so two of these must not be nested.
class HoldSwitch {
public:
    explicit HoldSwitch(bool on) { ZVMixedDecisionHolds::setEnabled(on); }
    ~HoldSwitch() { ZVMixedDecisionHolds::setEnabled(true); }
    HoldSwitch(const HoldSwitch&) = delete;
    HoldSwitch& operator=(const HoldSwitch&) = delete;
};

Outcome run(const Case& c, bool holds)
{
    // Made before the Talk and therefore destroyed after it, so the setting covers building,
    // deciding and dumping, and is put back on the early return too.
    HoldSwitch hold(holds);
    Talk talk(baseMsgs(), leftMsgs(), rightMsgs());
    talk.manager().startMerge(c.automatic);
    IZVDiagramAbsDouble* diagram = talk.diagramNode();
    // Two runs that both end here would have equal trees, but the held count of 0 then fails the
    // caller's check that something was held.
    if (!diagram) return {"no diagram node", 0};
    diagram->buildChildren();
    // The counter keeps running from case to case, so its value is noted here and subtracted after
    // the steps. Reading it after buildChildren keeps the start of the merge out of the count.
    const std::uint64_t before = ZVMixedDecisionHolds::heldCalls();
    for (const Step& step : c.steps) step(talk);
    Outcome out;
    out.held = ZVMixedDecisionHolds::heldCalls() - before;
    out.tree = ZVTreeDump::dump(talk.manager().getRoot());
    return out;
}

// The dump's line of the sequence diagram's node.
std::string diagramLine(const std::string& tree)
{
    // The answer starts at the class name, not at the start of the line. If no newline follows,
    // find gives npos and substr simply runs to the end of the text.
    const std::size_t at = tree.find("IZVSeqDiagramDouble");
    if (at == std::string::npos) return {};
    return tree.substr(at, tree.find('\n', at) - at);
}

class SeqDecisionHold : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// Each case runs twice on freshly built comparisons, first with holding off as the reference and
// then with it on. The trees must be equal as text, while the held counts show that the two runs
// really took different paths.
TEST_F(SeqDecisionHold, DecidingTheWholeEndsAsWhenEveryChildRecomputes)
{
    const Case cases[] = {
        {"the whole from the right", false, {whole(TakeRight)}},
        {"the whole from the left, automatic start", true, {whole(TakeLeft)}},
        {"messages both ways, then the whole",
         false,
         {message(ModelSide::Left, "m1", TakeLeft), message(ModelSide::Left, "m3", TakeRight),
          message(ModelSide::Left, "m4", TakeRight), message(ModelSide::Right, "m5", TakeRight), whole(TakeRight)}},
        {"items first, then the whole the other way",
         false,
         {item(ModelSide::Left, "m2", TakeRight), item(ModelSide::Right, "m1", TakeLeft),
          item(ModelSide::Left, "m4", TakeLeft), whole(TakeLeft)}},
        {"left, right, then one message back", false,
         {whole(TakeLeft), whole(TakeRight), message(ModelSide::Left, "m2", TakeLeft)}},
        {"automatic start, a message, the whole, an item", true,
         {message(ModelSide::Left, "m3", TakeLeft), whole(TakeRight), item(ModelSide::Left, "m4", TakeLeft)}},
        {"opened for the merge, then decided", false, {whole(TakeRight), openMerged(), whole(TakeLeft)}},
    };
    bool mixedSeen = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome general = run(c, false);
        const Outcome held = run(c, true);
        EXPECT_EQ(general.held, 0u) << "switched off, nothing is held";
        EXPECT_GT(held.held, 0u) << "the whole's decision holds its recomputes";
        EXPECT_EQ(held.tree, general.tree);
        // Taken from the reference tree, so the final check doesn't depend on holding. If no case
        // ended mixed, equal trees would say little about the recomputing of mixed decisions.
        mixedSeen = mixedSeen || diagramLine(general.tree).find(" mixed") != std::string::npos;
    }
    EXPECT_TRUE(mixedSeen) << "some case ends with the diagram's decisions mixed";
}

} // namespace
