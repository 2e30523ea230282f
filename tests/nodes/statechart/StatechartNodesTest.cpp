// The statechart, state and transition nodes in both statechart merge modes.
#include "tests/nodes/statechart/StatechartFixture.h"

#include "gemdi/nodes/IZVStateAbs_New.h"
#include "gemdi/nodes/IZVStateChartDouble.h"
#include "gemdi/nodes/IZVStateChartSingle.h"
#include "gemdi/nodes/IZVStateDouble.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/IZVTransitionSingle.h"
#include "platform/repository/QlCast.h"

namespace {

TEST_P(StatechartNodes, StatechartChildrenFollowTheMode)
{
    compare(machineModel, false);
    IZVTreeNode* sc = statechartNode();
    ASSERT_NE(dynamic_cast<IZVStateChartDouble*>(sc), nullptr);
    if (!enhanced()) {
        // No ROOT, no transition; the root's default transition comes by itself.
        EXPECT_EQ(childNames(sc), "Idle, Running, ");
        IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
        ASSERT_NE(running, nullptr);
        // Running lists the transitions that leave it first and then its sub-states, with S3 from
        // the right among them. The evGo transitions are absent because they start at Idle.
        EXPECT_EQ(childNames(running), "evStop, evTick, S1, S2, S3");
        return;
    }
    // Every state and transition is the statechart's child; those a state lists are not relevant.
    IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(childNames(running), "");
    auto* listed = IZVStateAbs_New::fromNode(running);
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(listed->getSubStateNodes(), nullptr);
    // The sub-states of both sides together: the pair S1, the pair S2 with Second, and S3 from the
    // right.
    EXPECT_EQ(listed->getSubStateNodes()->size(), 3u);
    ASSERT_NE(listed->getTransitionNodes(), nullptr);
    // These are evStop and evTick. The transitions that arrive from Idle do not count, nor does
    // the one between the sub-states.
    EXPECT_EQ(listed->getTransitionNodes()->size(), 2u);
    // Being listed by Running does not move a node: its parent is still the statechart, which is
    // why it is marked as not relevant there.
    for (IZVTreeNode* n : *listed->getSubStateNodes()) {
        EXPECT_FALSE(n->isRelevant()) << n->getName();
        EXPECT_EQ(n->getParent(), sc);
    }
    // The root's default transition is unnamed.
    EXPECT_EQ(childNames(sc), "Idle, Running, , ~evGo[g1], ~evGo[g2], ~evGo[g2b], ~evStop, ~evTick, ~S1, ~S2, ~S3, ~toSecond");
}

TEST_P(StatechartNodes, TransitionsArePairedByTriggerAndGuard)
{
    compare(machineModel, false);
    IZVTreeNode* idle = nodeOf({"P", "Machine", "Behaviour", "Idle"});
    ASSERT_NE(idle, nullptr);
    idle->buildChildren();
    // evGo[g1] pairs by its guard; g2 and g2b both lead to Running, so neither pairs by target.
    std::vector<std::string> pairs, singles;
    // The mode decides where the transitions of Idle are found: below the statechart in enhanced
    // merge, below Idle itself in legacy merge.
    for (const auto& child : (enhanced() ? statechartNode() : idle)->getChildren()) {
        // A pair is noted with its left and right names, such as "evGo[g1]|evGo[g1]", so a pairing
        // across different guards would show up as a different text.
        if (auto* t = dynamic_cast<IZVTransitionDouble*>(child.get()))
            pairs.push_back(t->getName() + "|" + transitionName(t->getRightElement(), false));
        else if (dynamic_cast<IZVTransitionSingle*>(child.get()))
            singles.push_back(child->getName());
    }
    // Searched for rather than compared as whole lists, because in enhanced mode the statechart's
    // children also include transitions of other states.
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), "evGo[g1]|evGo[g1]"), pairs.end());
    EXPECT_NE(std::find(singles.begin(), singles.end(), "evGo[g2]"), singles.end());
    EXPECT_NE(std::find(singles.begin(), singles.end(), "evGo[g2b]"), singles.end());
}

TEST_P(StatechartNodes, NamesAndLabels)
{
    compare(machineModel, false);
    statechartNode()->buildChildren();
    IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
    // In legacy merge S1 lies below Running and its transition below S1, so the children are built
    // from the outside in.
    running->buildChildren();
    IZVTreeNode* s1 = nodeOf({"P", "Machine", "Behaviour", "S1"});
    ASSERT_NE(s1, nullptr);
    s1->buildChildren();
    // The transition without trigger and guard: its name in enhanced merge, nothing in legacy.
    IZVTreeNode* toSecond = nullptr;
    // The transition is sought below both possible owners and by the name of its left element. The
    // node's own name would not do, as it is empty in legacy merge.
    for (IZVTreeNode* owner : {statechartNode(), s1})
        for (const auto& child : owner->getChildren())
            if (auto* t = dynamic_cast<IZVTransitionDouble*>(child.get()); t && qlCast<INObject>(t->getLeftElement())->name() == "toSecond")
                toSecond = t;
    ASSERT_NE(toSecond, nullptr);
    EXPECT_EQ(toSecond->getName(), enhanced() ? "toSecond" : "");
    // The text from the slash on is cut off; a label without an action comes back whole.
    EXPECT_EQ(labelBeforeAction("evGo[g1]/start()"), "evGo[g1]");
    EXPECT_EQ(labelBeforeAction("evGo[g1]"), "evGo[g1]");
}

TEST_P(StatechartNodes, StaticReactionsHaveNoChildren)
{
    compare(machineModel, true);
    IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
    running->buildChildren();
    int reactions = 0;
    // The reaction evTick is below the statechart in one mode and below Running in the other, and
    // its node class differs too. Checking both owners and both classes keeps the loop free of the
    // mode.
    for (IZVTreeNode* owner : {statechartNode(), running})
        for (const auto& child : owner->getChildren())
            if (dynamic_cast<IZVStaticReactionDouble*>(child.get()) || dynamic_cast<IZVStaticReactionDouble_New*>(child.get())) {
                child->buildChildren();
                EXPECT_TRUE(child->getChildren().empty());
                ++reactions;
            }
    // Without this count the test would pass even if the loop had met no reaction and checked
    // nothing.
    EXPECT_EQ(reactions, 1);
}

TEST_P(StatechartNodes, LegacyTransitionShowsItsTargetAsRelationChild)
{
    if (enhanced()) GTEST_SKIP() << "enhanced transitions show their target as a reference";
    compare(machineModel, false);
    IZVTreeNode* idle = nodeOf({"P", "Machine", "Behaviour", "Idle"});
    idle->buildChildren();
    for (const auto& child : idle->getChildren())
        if (auto* t = dynamic_cast<IZVTransitionDouble*>(child.get())) {
            t->buildChildren();
            // front() on an empty list is undefined, so the test has to stop here if there are no
            // children.
            ASSERT_FALSE(t->getChildren().empty());
            EXPECT_TRUE(t->getChildren().front()->isLinkNode());
            // The first paired transition is enough; reaching the end of the loop means that Idle
            // had none.
            return;
        }
    ADD_FAILURE() << "no transition under Idle";
}

TEST_P(StatechartNodes, NoneChangesNothing)
{
    compare(machineModel, true);
    auto* sc = dynamic_cast<IZVStateChartDouble*>(statechartNode());
    ASSERT_NE(sc, nullptr);
    // None is tried twice: first on the decision the comparison left, then on an explicit
    // TakeRight. Both must survive it.
    const enumZVMergeSide before = sc->getMergeDecision();
    sc->setDecision(enumZVMergeSide::None, false);
    EXPECT_EQ(sc->getMergeDecision(), before);
    sc->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_TRUE(sc->isDecidedStructurally());
    sc->setDecision(enumZVMergeSide::None, false);
    EXPECT_EQ(sc->getMergeDecision(), enumZVMergeSide::TakeRight);
}

TEST_P(StatechartNodes, OneSidedSubStateMakesTheStateChanged)
{
    if (!enhanced()) GTEST_SKIP() << "listed nodes are the enhanced merge's";
    compare(machineModel, true);
    statechartNode()->buildChildren();
    IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
    running->buildChildren();
    const SZVModification status = running->getCombinedStatus(false);
    // Running has the same name and the same transitions on all sides, so the change can only come
    // from the nodes it lists.
    EXPECT_EQ(status.kind, enumZVDiffKind::Modified);
    EXPECT_EQ(status.value, 1u);   // S3, added on the right
}

INSTANTIATE_TEST_SUITE_P(Modes, StatechartNodes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });

} // namespace
