/*
 * Checks how a decision on a node that exists on one side of a comparison shows in its inclusion,
 * its merge decision and its resolved state, and how it spreads to the nodes around it. The first
 * test makes its own manager for each setting; the others build their models through the fixture,
 * look the node up by name and then decide it. Setting caches are shared by all trees, so they are
 * reset around each change of a setting.
 */
#include "tests/engine/singlenode/SingleNodeFixture.h"

#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Metaclasses.h"

namespace {
class SingleNodeDecisionTest : public SingleNodeFixture {};

TEST_F(SingleNodeDecisionTest, ReverseDiffOrderMakesTheRightSideTheDefault)
{
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        // Without this the second round could still work with the FALSE cached in the first.
        IZVTreeNode::resetSettingCaches();
        ASSERT_TRUE(ZVSettingsAccess::writeGeneralProfileString("ReverseDiffOrder", reverse ? "TRUE" : "FALSE"));
        ZVTestManager local;
        auto make = [](bool withL, bool withR) {
            ModelBuilder b("Model");
            ISubsystem* p = b.package("P");
            if (withL) b.cls(p, "L");
            if (withR) b.cls(p, "R");
            // The builder gives up its project and the second release detaches that from its
            // owner, so the raw pointer outlives the lambda.
            return b.release().release();
        };
        IProject* l = make(true, false);
        IProject* r = make(false, true);
        local.setComparedModels(l, l, r, r, false, nullptr, nullptr);
        IZVTreeNode* p = child(local.createRoot(), "P");
        auto* leftOnly = dynamic_cast<IZVTNSingle*>(child(p, "L"));
        auto* rightOnly = dynamic_cast<IZVTNSingle*>(child(p, "R"));
        ASSERT_TRUE(leftOnly && rightOnly);
        leftOnly->initDecision(false, false);
        rightOnly->initDecision(false, false);
        // With reverse false the left is the default side, so L is included and R is not; with
        // reverse true it is the other way round.
        EXPECT_EQ(leftOnly->isIncluded(), !reverse);
        EXPECT_EQ(rightOnly->isIncluded(), reverse);
        EXPECT_EQ(rightOnly->getMergeDecision(), reverse ? enumZVMergeSide::TakeRight : enumZVMergeSide::None);
        // The default side only presets the inclusion. Without a base the difference still waits
        // for a decision.
        EXPECT_FALSE(leftOnly->isResolved());
    }
    IZVTreeNode::resetSettingCaches();
}

TEST_F(SingleNodeDecisionTest, TakingTheOtherSideExcludesTheSubtree)
{
    build(nullptr,
          [](ModelBuilder& b, ISubsystem* p) {
              IClass* a = b.cls(p, "A");
              b.attribute(a, "x", b.type(p, "T"));
              b.operation(a, "f");
          },
          nullptr, false);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    a->include(false);
    EXPECT_TRUE(a->isIncluded());
    IZVTreeNode* x = child(a, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->isIncluded());
    EXPECT_TRUE(package()->isIncluded());   // an included child marks its parent

    // A exists on the left alone, so taking the right means taking its absence: A is resolved and
    // excluded, its own decision is None, and the nodes below report TakeRight as their effective
    // decision.
    a->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_FALSE(a->isIncluded());
    EXPECT_EQ(a->getMergeDecision(), enumZVMergeSide::None);
    EXPECT_TRUE(a->isResolved());
    IZVChildrenIterator it(a, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) {
        SCOPED_TRACE(node->getLabel());
        EXPECT_FALSE(node->isIncluded());
        EXPECT_EQ(node->getEffectiveDecision(), enumZVMergeSide::TakeRight);
    }
    // The pair parent no longer waits for the decided child.
    EXPECT_FALSE(package()->isChildPending(a));
}

TEST_F(SingleNodeDecisionTest, AnUnresolvedElementIsNeverIncluded)
{
    build(nullptr, [](ModelBuilder& b, ISubsystem* p) { b.cls(p, "A")->setUR(true); }, nullptr);
    // A class marked with setUR is found under the name "A (U)", not "A".
    IZVTNSingle* a = single("A (U)");
    ASSERT_NE(a, nullptr);
    // The node counts as equal although it has no partner, so there is no difference to decide,
    // and neither include nor the default side changes it.
    EXPECT_TRUE(a->isEqual(false));
    a->include(false);
    EXPECT_FALSE(a->isIncluded());
    a->initDecision(false, false);
    EXPECT_FALSE(a->isIncluded());
}

TEST_F(SingleNodeDecisionTest, DecisionsAgreeWithTheSideTheyAmountTo)
{
    build(nullptr, [](ModelBuilder& b, ISubsystem* p) { b.attribute(b.cls(p, "A"), "x"); }, nullptr);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    a->include(false);
    // A side comes back only when the node and its child x agree on it; None stands for a mixture.
    EXPECT_EQ(a->checkDecisionsConsistent(), enumZVMergeSide::TakeLeft);
    a->exclude(false);
    EXPECT_EQ(a->checkDecisionsConsistent(), enumZVMergeSide::TakeRight);
    // A child left out of its included parent breaks the agreement.
    a->include(false);
    auto* x = dynamic_cast<IZVTNSingle*>(child(a, "x"));
    ASSERT_NE(x, nullptr);
    x->exclude(false);
    EXPECT_EQ(a->checkDecisionsConsistent(), enumZVMergeSide::None);
}
} // namespace

namespace {
TEST_F(SingleNodeDecisionTest, DecidingRecursivelyTakesOneSideForEveryUndecidedDifference)
{
    build(nullptr, [](ModelBuilder& b, ISubsystem* p) { b.cls(p, "A"); },
          [](ModelBuilder& b, ISubsystem* p) {
              b.cls(p, "B");
              b.cls(p, "C");
          },
          false);
    IZVTNSingle* a = single("A");
    IZVTNSingle* b = single("B");
    IZVTNSingle* c = single("C");
    ASSERT_TRUE(a && b && c);
    c->include(false);   // decided before: left alone
    // For B, which exists on the right, TakeLeft means leaving it out: it ends excluded and yet
    // resolved.
    root->decideRecursively(enumZVMergeSide::TakeLeft, false);
    EXPECT_TRUE(a->isIncluded());
    EXPECT_FALSE(b->isIncluded());
    EXPECT_TRUE(b->isResolved());
    EXPECT_TRUE(c->isIncluded());
    // Inclusion set by this call is not flagged automatic, unlike that from initDecision with true
    // as its first argument.
    EXPECT_FALSE(a->isDecidedAutomatically());
}
} // namespace
