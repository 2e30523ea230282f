/*
 * Checks how a node's status is combined from its own difference, its children and its link nodes,
 * and what follows for automatic merging and pending children. Test nodes are given a kind and a
 * value directly, so no models are needed. Children are combined first and link nodes after them,
 * a blocking status ends the walk early, and the result is kept separately for the two flag
 * values. The read counter of a test node shows whether the walk reached it.
 */
#include <gtest/gtest.h>

#include "tests/engine/common/ZVTestNodes.h"

namespace {
using K = enumZVDiffKind;
using M = SZVModification;

void expectStatus(const M& actual, K kind, std::uint32_t value)
{
    EXPECT_EQ(actual.kind, kind);
    EXPECT_EQ(actual.value, value);
}

// The child's kind is not copied upwards. The parent becomes Modified and takes over just the
// value 1.
TEST(CombinedStatusTest, AParentWithoutOwnDifferenceIsModifiedOnItsChildsSide)
{
    ZVTestNode root;
    root.child(M(K::Deleted, 1));
    expectStatus(root.getCombinedStatus(false), K::Modified, 1);
}

TEST(CombinedStatusTest, DifferencesRiseThroughEveryLevel)
{
    ZVTestNode root;
    root.child(M())->child(M())->child(M(K::Added, 0));
    expectStatus(root.getCombinedStatus(false), K::Modified, 0);
}

// The same Added with value 0 weighs differently by where it sits: through a link it gives
// DeletedAndModified, as a child it gives Conflict. The value stays the parent's own 1 in both
// cases.
TEST(CombinedStatusTest, ADeletedParentWithALinkAddedOnTheOtherSideIsDeletedAndModified)
{
    ZVTestNode viaLink(M(K::Deleted, 1));
    viaLink.addLinks("typeOf", oneLink(M(K::Added, 0), &viaLink));
    expectStatus(viaLink.getCombinedStatus(false), K::DeletedAndModified, 1);

    ZVTestNode viaChild(M(K::Deleted, 1));
    viaChild.child(M(K::Added, 0));
    expectStatus(viaChild.getCombinedStatus(false), K::Conflict, 1);
}

TEST(CombinedStatusTest, ChildrenAreCombinedBeforeLinkNodes)
{
    // In the other order the result would be ModifiedBothNoConflictMixed.
    ZVTestNode root;
    // The child makes the result Modified with value 1. The link then raises the kind but leaves
    // that value as it is.
    root.child(M(K::Modified, 1));
    root.addLinks("superClass", oneLink(M(K::ModifiedBothNoConflict, 0), &root));
    expectStatus(root.getCombinedStatus(false), K::ModifiedBothNoConflict, 1);
}

TEST(CombinedStatusTest, ABlockingStatusEndsTheWalk)
{
    ZVTestNode root;
    root.child(M(K::Conflict));
    ZVTestNode* later = root.child(M(K::Modified, 1));
    expectStatus(root.getCombinedStatus(false), K::Conflict, 0);
    // The result alone could not prove an early end, since Conflict might simply win. Zero reads
    // show that the later child was not asked.
    EXPECT_EQ(later->statusReads, 0);

    // Here the node's own status blocks, so not even its first child is read.
    ZVTestNode blocked(M(K::DeletedAndModified, 0));
    ZVTestNode* unread = blocked.child(M(K::Added, 1));
    expectStatus(blocked.getCombinedStatus(false), K::DeletedAndModified, 0);
    EXPECT_EQ(unread->statusReads, 0);
}

TEST(CombinedStatusTest, LinksOnlySkipsChildrenThatAreNoLinkNodes)
{
    ZVTestNode root;
    root.child(M(K::Deleted, 1));
    root.addLinks("dependsOn", oneLink(M(K::Added, 0), &root));
    M status;
    // The last argument restricts the walk to link nodes. The deleted child would otherwise take
    // part with its value 1, while the expected value 0 comes from the link.
    root.combineChildrenStatus(status, false, true);
    expectStatus(status, K::Modified, 0);
}

TEST(CombinedStatusTest, IsComputedOncePerFlagValue)
{
    ZVTestNode root;
    ZVTestNode* child = root.child(M(K::Added, 1));
    expectStatus(root.getCombinedStatus(false), K::Modified, 1);
    // Changed after the first computation. The result for false stays as stored, and the first
    // call with true still computes and so sees the conflict.
    child->own = M(K::Conflict);
    expectStatus(root.getCombinedStatus(false), K::Modified, 1);
    expectStatus(root.getCombinedStatus(true), K::Conflict, 0);
}

struct AutoMergeCase {
    K own;
    bool expected;
};

class AutoMergeableTest : public ::testing::TestWithParam<AutoMergeCase> {};

TEST_P(AutoMergeableTest, ALeafDependsOnItsOwnStatusOnly)
{
    ZVTestNode leaf{M(GetParam().own)};
    EXPECT_EQ(leaf.isAutoMergeable(false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoMergeableTest,
                         ::testing::Values(AutoMergeCase{K::None, true}, AutoMergeCase{K::Added, true},
                                           AutoMergeCase{K::Deleted, true}, AutoMergeCase{K::Modified, true},
                                           AutoMergeCase{K::ModifiedBothNoConflict, true},
                                           AutoMergeCase{K::DeletedAndModified, false},
                                           AutoMergeCase{K::Conflict, false},
                                           AutoMergeCase{K::ModifiedBothNoConflictMixed, true}));

// A conflict on a link node does not stop automatic merging, but a blocking kind two levels down
// among the children does.
TEST(AutoMergeableTest, AsksChildrenButNotLinkNodes)
{
    ZVTestNode withLink;
    withLink.addLinks("typeOf", oneLink(M(K::Conflict), &withLink));
    EXPECT_TRUE(withLink.isAutoMergeable(false));

    ZVTestNode withChild;
    withChild.child(M())->child(M(K::DeletedAndModified, 1));
    EXPECT_FALSE(withChild.isAutoMergeable(false));
}

TEST(PendingChildrenTest, ADifferenceBelowAResolvedNodeReopensItsParent)
{
    ZVTestNode root;
    ZVTestNode* middle = root.child(M());
    ZVTestNode* leaf = middle->child(M());
    // Marking below a resolved node clears its resolved flag and marks it pending in its parent.
    // In the second tree the middle node was not resolved, so the mark stays there and does not
    // reach the root.
    middle->setResolvedFlag(true);
    middle->markChildPending(leaf);
    EXPECT_TRUE(middle->isChildPending(leaf));
    EXPECT_TRUE(root.isChildPending(middle));
    EXPECT_FALSE(middle->isResolved());

    ZVTestNode open;
    ZVTestNode* openMiddle = open.child(M());
    openMiddle->markChildPending(openMiddle->child(M()));
    EXPECT_FALSE(open.isChildPending(openMiddle));
}

TEST(PendingChildrenTest, OnlyDifferingChildrenArePending)
{
    ZVTestNode root;
    ZVTestNode* same = root.child(M());
    ZVTestNode* differs = root.child(M(K::Modified, 0));
    root.markDifferingChildrenPending();
    EXPECT_FALSE(root.isChildPending(same));
    EXPECT_TRUE(root.isChildPending(differs));
}
} // namespace
