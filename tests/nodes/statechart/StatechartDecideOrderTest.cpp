// The order in which an enhanced state decides what it lists, and the side a statechart pair is
// copied from with "ReverseDiffOrder" on.
#include "tests/nodes/statechart/StatechartFixture.h"

#include <vector>

#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVStateChartDouble.h"
#include "gemdi/nodes/IZVStateDouble.h"
#include "gemdi/nodes/IZVStateSingle.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/IZVTransitionSingle.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
std::vector<std::string> g_decided;

// An enhanced state or transition node that notes its name when it is decided.
template <class Node> class Recorded : public Node {
public:
    using Node::Node;
    void decideAndApply(enumZVMergeSide decision) override
    {
        g_decided.push_back(this->getName());
        Node::decideAndApply(decision);
    }
};

template <class Node> class RecordedState : public Recorded<Node> {
public:
    using Recorded<Node>::Recorded;
    // A listed sub-state is decided through here, not through decideAndApply.
    void collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out) override
    {
        g_decided.push_back(this->getName());
        Node::collectDecisionTargets(decision, out);
    }
};

std::unique_ptr<IZVTreeNode> makeRecorded(const SZVCmpNode& match, IZVTreeNode* parent, IZVTreeNode* governing)
{
    IDObject* base = match.base.getObject();
    IDObject* present = match.getPresentElement();
    auto* transition = qlCast<ITransition>(present);
    const bool reaction = transition && transition->isStaticReaction();
    if (match.hasBothSides()) {
        IDObject* l = match.left.getObject();
        IDObject* r = match.right.getObject();
        if (qlIsA<ISCNode>(l)) return std::make_unique<RecordedState<IZVStateDouble_New>>(l, r, parent, base, governing);
        if (transition && !reaction) return std::make_unique<Recorded<IZVTransitionDouble_New>>(l, r, parent, base, governing);
    } else {
        const std::uint32_t side = match.right.isValid() ? 1 : 0;
        if (qlIsA<ISCNode>(present))
            return std::make_unique<RecordedState<IZVStateSingle_New>>(present, side, parent, base, governing);
        if (transition && !reaction)
            return std::make_unique<Recorded<IZVTransitionSingle_New>>(present, side, parent, base, governing);
    }
    return makeStatechartNode(match, parent, governing);
}

class StatechartDecideOrder : public StatechartNodes {
protected:
    void SetUp() override
    {
        StatechartNodes::SetUp();
        g_decided.clear();
    }
};

TEST_P(StatechartDecideOrder, TakeLeftDecidesTheNestedStatesBeforeTheirTransitions)
{
    if (!enhanced()) GTEST_SKIP() << "states list their sub-states in the enhanced merge only";
    IZVFactory::installStatechartNodeMaker(makeRecorded);
    compare(machineModel, true);
    statechartNode()->buildChildren();
    IZVTreeNode* running = nodeOf({"P", "Machine", "Behaviour", "Running"});
    ASSERT_NE(running, nullptr);
    manager->startMerge(false);
    running->decideAndApply(enumZVMergeSide::TakeLeft);
    // The state itself, its sub-states (S3 only on the right), then the transition between two
    // of them, then the state's own transitions (the static reaction is listed but not recorded).
    const std::vector<std::string> expected{"Running", "S1", "S2", "S3", "toSecond", "evStop"};
    EXPECT_EQ(g_decided, expected);
    for (const char* name : {"S1", "S2"}) {
        IZVTreeNode* sub = nodeOf({"P", "Machine", "Behaviour", name});
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->getMergeDecision(), enumZVMergeSide::TakeLeft) << name;
    }
}

std::string statesOf(IDObject* statechart)
{
    std::string out;
    for (const auto& a : statechart->aggregates())
        if (auto* s = qlCast<ISCNode>(a.get())) out += s->name() + " ";
    return out;
}

// The side the statechart pair is copied from: S2 is named "Second" on the right.
TEST_P(StatechartDecideOrder, ReverseDiffOrderCopiesAnUndecidedStatechartFromTheRight)
{
    struct Case {
        bool reverse;
        enumZVMergeSide decision;   // None: left undecided and unresolved
        bool fromRight;
    };
    const Case cases[] = {
        {false, enumZVMergeSide::None, false},
        {true, enumZVMergeSide::None, true},
        {true, enumZVMergeSide::TakeLeft, false},   // decided structurally: as decided
        {true, enumZVMergeSide::TakeRight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reverse ? "reversed " : "") + std::to_string(int(c.decision)));
        ZVSettingsAccess::writeGeneralProfileString("ReverseDiffOrder", c.reverse ? "1" : "0");
        compare(machineModel, false);
        manager->startMerge(false);
        auto* sc = dynamic_cast<IZVStateChartDouble*>(statechartNode());
        ASSERT_NE(sc, nullptr);
        if (c.decision != enumZVMergeSide::None) sc->setDecision(c.decision, false);
        ASSERT_TRUE(sc->isIncluded());
        if (c.decision == enumZVMergeSide::None) {
            ASSERT_FALSE(sc->isResolved());
        }
        IDObject* merged = sc->createMergedElement();
        ASSERT_NE(merged, nullptr);
        const std::string states = statesOf(merged);
        EXPECT_NE(states.find(c.fromRight ? " Second " : " S2 "), std::string::npos) << states;
        EXPECT_EQ(states.find(c.fromRight ? " S2 " : " Second "), std::string::npos) << states;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StatechartDecideOrder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace
