/*
 * Exercises the bookkeeping that ties decisions on single attribute rows to the decision of their
 * node and to its parent. Nodes are put straight into a chosen state, with a decision, a resolved
 * flag and pending rows, and then one row or link is decided. The tests look at what follows:
 * whether the row keeps a decision of its own, whether the node's decision changes, and whether
 * the parent still waits for the child.
 */
#include <gtest/gtest.h>

#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestNodes.h"

namespace {
// A test node whose decision, resolved flag and pending rows a test sets directly.
class DecidedNode : public ZVTestNode {
public:
    // Starts as a conflict with three rows, numbered 0 to 2. The member shown is already
    // initialised when the constructor body runs, so it can be passed on here.
    explicit DecidedNode(IZVTreeNode* parent = nullptr) : ZVTestNode(SZVModification(enumZVDiffKind::Conflict), parent)
    {
        setRows({"a", "b", "c"}, shown);
    }
    // The parent takes ownership and the returned pointer only refers to the child. The cast is
    // valid because the object was made as a DecidedNode on the same line.
    DecidedNode* decidedChild()
    {
        return static_cast<DecidedNode*>(attachToParent(std::make_unique<DecidedNode>(this), *this));
    }
    // Assigns the field and nothing else: rows, flags and the parent are left as they were.
    void setDecisionField(enumZVMergeSide d) { m_decision = d; }
    // Rows with a difference record, pending.
    void differ(std::initializer_list<std::int64_t> rows)
    {
        // A row needs both entries: the record says that it differs, the pending mark that nobody
        // has decided it yet.
        for (std::int64_t row : rows) {
            setModification(row, SZVModification(enumZVDiffKind::Conflict));
            addPendingAttribute(row);
        }
    }
    std::vector<std::string> shown{"1", "2", "3"};
};

class AttributeDecisionTest : public ::testing::Test {
protected:
    ZVTestManager manager;
};

// Rows 0 and 2 differ and only row 0 is decided. The node stays at None while row 0 holds
// MergedManually, and that gap between node and row counts as mixed decisions.
TEST_F(AttributeDecisionTest, AManualTextMergeOnAnUndecidedNodeLeavesTheNodeDecisionAlone)
{
    DecidedNode node;
    node.differ({0, 2});
    node.setAttributeDecision(0, enumZVMergeSide::MergedManually);
    EXPECT_EQ(node.getMergeDecision(), enumZVMergeSide::None);
    EXPECT_EQ(node.getAttributeDecision(0), enumZVMergeSide::MergedManually);
    EXPECT_TRUE(node.isAttributeDecided(0));
    EXPECT_FALSE(node.isAttributeDecided(2));
    // The still-pending row gets no decision of its own.
    ASSERT_NE(node.getAttributeDecisions(), nullptr);
    EXPECT_EQ(node.getAttributeDecisions()->count(2), 0u);
    EXPECT_TRUE(node.hasMixedDecisions());
}

// The parent's own flag says resolved, but a pending child overrides it, as the assertion before
// the decision confirms. Deciding row 1, the child's only open row, must remove the child from the
// parent's pending set and so let the parent's flag take effect.
TEST_F(AttributeDecisionTest, DecidingTheLastRowOfAResolvedNodeTellsTheParent)
{
    DecidedNode parent;
    parent.setResolvedFlag(true);
    DecidedNode* node = parent.decidedChild();
    parent.markChildPending(node);
    node->setResolvedFlag(true);
    node->setDecisionField(enumZVMergeSide::TakeLeft);
    node->differ({1});
    ASSERT_FALSE(parent.isResolved());

    node->setAttributeDecision(1, enumZVMergeSide::TakeLeft);
    EXPECT_TRUE(node->isResolved());
    EXPECT_FALSE(parent.isChildPending(node));
    EXPECT_TRUE(parent.isResolved());
    // Every row agrees with the node's decision: no per-row decisions are kept.
    EXPECT_EQ(node->getAttributeDecisions(), nullptr);
    EXPECT_EQ(node->getMergeDecision(), enumZVMergeSide::TakeLeft);
}

// With the node at TakeLeft, row 0 goes right and then row 1 left. The node is now resolved, yet
// the rows differ, so both answers stay readable per row and the node remains at TakeLeft.
TEST_F(AttributeDecisionTest, ARowTakenAgainstTheNodeDecisionIsKeptPerRow)
{
    DecidedNode node;
    node.setResolvedFlag(true);
    node.setDecisionField(enumZVMergeSide::TakeLeft);
    node.differ({0, 1});
    node.setAttributeDecision(0, enumZVMergeSide::TakeRight);   // row 1 still pending
    EXPECT_EQ(node.getAttributeDecision(0), enumZVMergeSide::TakeRight);
    node.setAttributeDecision(1, enumZVMergeSide::TakeLeft);
    EXPECT_TRUE(node.isResolved());
    EXPECT_EQ(node.getAttributeDecision(0), enumZVMergeSide::TakeRight);
    EXPECT_EQ(node.getAttributeDecision(1), enumZVMergeSide::TakeLeft);
    EXPECT_EQ(node.getMergeDecision(), enumZVMergeSide::TakeLeft);
    // Taking the right for the last row too makes the whole node right.
    node.setAttributeDecision(1, enumZVMergeSide::TakeRight);
    EXPECT_EQ(node.getAttributeDecisions(), nullptr);
    EXPECT_EQ(node.getMergeDecision(), enumZVMergeSide::TakeRight);
}

// An automatic text merge is consistent with a node decided automatically, so that state survives
// it. Taking a side for the same row afterwards ends it.
TEST_F(AttributeDecisionTest, AnAutomaticNodeKeepsAnAutomaticTextMergeAsItIs)
{
    DecidedNode node;
    node.setResolvedRecursive(true);
    node.setDecisionField(enumZVMergeSide::TakeLeft);
    node.differ({2});
    node.setAttributeDecision(2, enumZVMergeSide::MergedAutomatically);
    EXPECT_TRUE(node.isDecidedAutomatically());
    EXPECT_EQ(node.getAttributeDecision(2), enumZVMergeSide::MergedAutomatically);
    node.setAttributeDecision(2, enumZVMergeSide::TakeRight);
    EXPECT_FALSE(node.isDecidedAutomatically());
}

TEST_F(AttributeDecisionTest, OneSidedLinksThatDisagreeGiveTheirParentMixedDecisions)
{
    DecidedNode parent;
    parent.setResolvedFlag(true);
    parent.setDecisionField(enumZVMergeSide::TakeLeft);
    // The raw pointers are handed to the list, which then moves into the parent. Both stay usable
    // below because the parent lives until the end of the test.
    auto* first = new ZVTestLink(SZVModification(enumZVDiffKind::Added, 0), &parent);
    auto* second = new ZVTestLink(SZVModification(enumZVDiffKind::Added, 0), &parent);
    stdIZVLinkNodeList list;
    list.emplace_back(first);
    list.emplace_back(second);
    parent.addLinks("dependsOn", std::move(list));

    first->setDecision(enumZVMergeSide::TakeLeft, false);
    second->setDecision(enumZVMergeSide::TakeLeft, false);
    // Called by hand after the links are set, so that the parent compares them. Two links at
    // TakeLeft agree; once the second is at TakeRight the parent reports mixed decisions but keeps
    // TakeLeft as its own.
    parent.propagateDecisionUp(second);
    EXPECT_EQ(parent.getMergeDecision(), enumZVMergeSide::TakeLeft);
    EXPECT_FALSE(parent.hasMixedDecisions());

    second->setDecision(enumZVMergeSide::TakeRight, false);
    parent.propagateDecisionUp(second);
    EXPECT_TRUE(parent.hasMixedDecisions());
    EXPECT_EQ(parent.getMergeDecision(), enumZVMergeSide::TakeLeft);
}

TEST_F(AttributeDecisionTest, ClearingADifferenceRemovesItsRecordAndPendingRow)
{
    DecidedNode node;
    node.differ({1});
    node.clearAttributeDifference(1);
    // A row that is not pending counts as decided, even though no side was ever chosen for it.
    EXPECT_TRUE(node.isAttributeDecided(1));
    EXPECT_FALSE(node.getModifications().hasModification(1));
}
} // namespace
