/*
 * Table-driven checks of how difference statuses are folded together. A status pairs a kind with a
 * value that names a side, 0 for left and 1 for right. combine folds in another status and
 * combineChild folds a child's status into its parent's, both changing the object in place, so
 * each row starts from a copy. The remaining tests cover the step from side numbers to merge
 * decisions, the statuses that stay open and the texts shown for them.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/compare/SZVModification.h"

namespace {
using K = enumZVDiffKind;
using M = SZVModification;

// One row: self, after combine(other), must equal expected in both kind and value.
struct CombineCase {
    M self;
    M other;
    M expected;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, GivesTheRuleResult)
{
    // GetParam() returns a const reference and combine changes its object, hence the copy.
    M status = GetParam().self;
    status.combine(GetParam().other);
    EXPECT_EQ(status.kind, GetParam().expected.kind);
    EXPECT_EQ(status.value, GetParam().expected.value);
}

// The order of folding matters. From ModifiedBothNoConflict 0, Modified 1 and then Modified 0 lead
// through ModifiedBothNoConflictMixed 1 to Conflict 1, while Modified 0 and then Modified 1 end at
// ModifiedBothNoConflictMixed 1. In every row that ends in a conflict the value is the one self
// had before.
INSTANTIATE_TEST_SUITE_P(
    Rules, CombineTest,
    ::testing::Values(
        // both sides without conflict, met by one-sided changes
        CombineCase{M(K::ModifiedBothNoConflict, 0), M(K::Modified, 0), M(K::ModifiedBothNoConflict, 0)},
        CombineCase{M(K::ModifiedBothNoConflict, 0), M(K::Modified, 1), M(K::ModifiedBothNoConflictMixed, 1)},
        CombineCase{M(K::ModifiedBothNoConflictMixed, 1), M(K::Modified, 1), M(K::ModifiedBothNoConflictMixed, 1)},
        CombineCase{M(K::ModifiedBothNoConflictMixed, 1), M(K::Modified, 0), M(K::Conflict, 1)},
        CombineCase{M(K::ModifiedBothNoConflict, 0), M(K::Deleted, 1), M(K::Conflict, 0)},
        CombineCase{M(K::ModifiedBothNoConflict, 0), M(K::ModifiedBothNoConflictMixed, 1),
                    M(K::ModifiedBothNoConflict, 0)},
        // 4 or 7 met by a blocking kind
        CombineCase{M(K::ModifiedBothNoConflict, 0), M(K::DeletedAndModified, 0), M(K::Conflict, 0)},
        CombineCase{M(K::ModifiedBothNoConflictMixed, 1), M(K::Conflict, 0), M(K::Conflict, 1)},
        // deleted and modified
        CombineCase{M(K::DeletedAndModified, 1), M(K::Deleted, 1), M(K::DeletedAndModified, 1)},
        CombineCase{M(K::DeletedAndModified, 1), M(K::DeletedAndModified, 1), M(K::DeletedAndModified, 1)},
        CombineCase{M(K::DeletedAndModified, 1), M(K::Deleted, 0), M(K::Conflict, 1)},
        CombineCase{M(K::DeletedAndModified, 1), M(K::Modified, 1), M(K::Conflict, 1)},
        // conflict absorbs, none is absorbed
        CombineCase{M(K::Conflict, 0), M(K::Added, 1), M(K::Conflict, 0)},
        CombineCase{M(K::Modified, 1), M(K::None, 0), M(K::Modified, 1)},
        CombineCase{M(K::None, 0), M(K::Deleted, 1), M(K::Deleted, 1)},
        // a one-sided status met by a both-sides one takes its kind and keeps its value
        CombineCase{M(K::Modified, 1), M(K::ModifiedBothNoConflict, 0), M(K::ModifiedBothNoConflict, 1)},
        // two one-sided statuses
        CombineCase{M(K::Modified, 0), M(K::Modified, 0), M(K::Modified, 0)},
        CombineCase{M(K::Modified, 0), M(K::Modified, 1), M(K::Conflict, 0)},
        CombineCase{M(K::Added, 1), M(K::Deleted, 1), M(K::Conflict, 1)}));

// childIsLink can change the outcome: a parent Deleted 1 with a child Added 0 becomes
// DeletedAndModified 1 for a link, but Conflict 1 for another child.
struct ChildCase {
    M parent;
    M child;
    bool childIsLink;
    M expected;
};

class CombineChildTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(CombineChildTest, GivesTheChildRuleResult)
{
    M status = GetParam().parent;
    status.combineChild(GetParam().child, GetParam().childIsLink);
    EXPECT_EQ(status.kind, GetParam().expected.kind);
    EXPECT_EQ(status.value, GetParam().expected.value);
}

// These rules differ from combine where the parent has no difference or was added: Added 1 with a
// child Deleted 1 gives Modified 1 here, while combine makes Conflict 1 of the same pair.
INSTANTIATE_TEST_SUITE_P(
    Rules, CombineChildTest,
    ::testing::Values(
        // a parent without own difference is modified on the child's side
        ChildCase{M(), M(K::Deleted, 1), false, M(K::Modified, 1)},
        ChildCase{M(), M(K::Added, 0), true, M(K::Modified, 0)},
        ChildCase{M(K::Added, 1), M(K::Deleted, 1), false, M(K::Modified, 1)},
        // one-sided parent and child of different sides: plain combination
        ChildCase{M(K::Modified, 0), M(K::Deleted, 1), false, M(K::Conflict, 0)},
        // deleted parent, added link on the other side
        ChildCase{M(K::Deleted, 1), M(K::Added, 0), true, M(K::DeletedAndModified, 1)},
        ChildCase{M(K::Deleted, 1), M(K::Added, 0), false, M(K::Conflict, 1)},
        // deleted parent, child deleted and modified on the same side
        ChildCase{M(K::Deleted, 1), M(K::DeletedAndModified, 1), false, M(K::DeletedAndModified, 1)},
        ChildCase{M(K::Deleted, 1), M(K::DeletedAndModified, 0), false, M(K::Conflict, 1)},
        // both-sides parent
        ChildCase{M(K::ModifiedBothNoConflict, 0), M(K::Modified, 1), false, M(K::ModifiedBothNoConflictMixed, 1)}));

TEST(MergeSideTest, ConversionsBetweenSidesAndDecisions)
{
    EXPECT_EQ(toMergeSide(0), enumZVMergeSide::TakeLeft);
    EXPECT_EQ(toMergeSide(1), enumZVMergeSide::TakeRight);
    // Numbers that name no side are covered too: 2 gives no decision, and otherSide answers 0 for
    // anything but 0, as for 7 below.
    EXPECT_EQ(toMergeSide(2), enumZVMergeSide::None);
    EXPECT_EQ(otherSide(0), 1u);
    EXPECT_EQ(otherSide(1), 0u);
    EXPECT_EQ(otherSide(7), 0u);
    EXPECT_EQ(oppositeMergeSide(enumZVMergeSide::TakeLeft), enumZVMergeSide::TakeRight);
    EXPECT_EQ(oppositeMergeSide(enumZVMergeSide::TakeRight), enumZVMergeSide::TakeLeft);
    // Only the two decisions that name a side are swapped; the others come back unchanged.
    EXPECT_EQ(oppositeMergeSide(enumZVMergeSide::TakeBase), enumZVMergeSide::TakeBase);
    EXPECT_EQ(oppositeMergeSide(enumZVMergeSide::MergedManually), enumZVMergeSide::MergedManually);
}

TEST(MergeSideTest, OnlyDeletedAndModifiedAndConflictCloseAStatus)
{
    // Runs through the kinds by number, so renumbering the enum would break this test. 5 and 6 are
    // the two kinds that close a status.
    for (std::uint32_t k = 0; k <= 7; ++k) {
        const bool blocking = k == 5 || k == 6;
        EXPECT_EQ(isMergeStatusOpen(M(K(k))), !blocking) << k;
    }
}

TEST(MergeSideTest, TextsNameTheSide)
{
    EXPECT_STREQ(modificationText(M(K::Added, 1)), "Item was added on the right");
    // For this kind the value names the side that deleted, so 0 puts the modification on the
    // right.
    EXPECT_STREQ(modificationText(M(K::DeletedAndModified, 0)),
                 "Item was deleted on the left and modified on the right");
    // The mixed kind shares its text with the plain one, whatever the values are.
    EXPECT_STREQ(modificationText(M(K::ModifiedBothNoConflictMixed, 1)),
                 modificationText(M(K::ModifiedBothNoConflict, 0)));
}
} // namespace
