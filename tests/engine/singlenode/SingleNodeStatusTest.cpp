/*
 * Checks which status a one-sided node gets from its element's presence and content in base, left
 * and right, and what initDecision then makes of it. With a base, an absence can be read as an
 * addition or a deletion, and a change on the remaining side keeps the deletion undecided. Without
 * a base the difference stays a conflict. The last test looks at the attribute rows, which have to
 * be requested before they can be searched.
 */
#include "tests/engine/singlenode/SingleNodeFixture.h"

#include "platform/repository/Metaclasses.h"

namespace {
class SingleNodeStatusTest : public SingleNodeFixture {};

void addClassA(ModelBuilder& b, ISubsystem* p) { b.cls(p, "A"); }

TEST_F(SingleNodeStatusTest, AddedOnTheLeftIsIncludedByTheAutomaticDecision)
{
    build(nullptr, addClassA, nullptr);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    // The second value follows the side that made the change: 0 for this addition on the left, 1
    // for the deletions on the right in the next tests.
    EXPECT_EQ(a->getStatus(false), SZVModification(enumZVDiffKind::Added, 0));
    a->initDecision(true, false);
    EXPECT_TRUE(a->isIncluded());
    EXPECT_EQ(a->getMergeDecision(), enumZVMergeSide::TakeLeft);
    EXPECT_TRUE(a->isResolved());
    EXPECT_TRUE(a->isDecidedAutomatically());
}

TEST_F(SingleNodeStatusTest, DeletedOnTheRightIsExcludedByTheAutomaticDecision)
{
    build(addClassA, addClassA, nullptr);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getStatus(false), SZVModification(enumZVDiffKind::Deleted, 1));
    a->initDecision(true, false);
    EXPECT_FALSE(a->isIncluded());
    // None, because nothing of the element is taken; the effective decision still names the right,
    // whose deletion wins.
    EXPECT_EQ(a->getMergeDecision(), enumZVMergeSide::None);
    EXPECT_EQ(a->getEffectiveDecision(), enumZVMergeSide::TakeRight);
    EXPECT_TRUE(a->isResolved());
}

TEST_F(SingleNodeStatusTest, ChangedHereAndDeletedThereIsKindFiveAndStaysUndecided)
{
    build(addClassA,
          [](ModelBuilder& b, ISubsystem* p) { ModelBuilder::describe(b.cls(p, "A"), "changed"); }, nullptr);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getStatus(false), SZVModification(enumZVDiffKind::DeletedAndModified, 1));
    const int row = a->findAttributeIndex("description");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(a->isAttributePending(row));
    EXPECT_EQ(a->getValues()[std::size_t(row)], "changed");
    ASSERT_TRUE(a->getAttributeRows()->hasBase());
    // The base copy of A was made without a description, so the row pairs "changed" with an empty
    // base value.
    EXPECT_EQ(a->getAttributeRows()->base(std::size_t(row)), "");
    a->initDecision(true, false);
    EXPECT_FALSE(a->isResolved());
    EXPECT_EQ(a->getMergeDecision(), enumZVMergeSide::TakeLeft);   // left is the default side
}

TEST_F(SingleNodeStatusTest, ADeletedElementWithAChildChangedOnTheRemainingSideIsKindFive)
{
    // Returns an edit that makes class A with attribute x. An empty text leaves x undescribed, so
    // base and right differ only in the description of x.
    auto withAttribute = [](const char* description) {
        return [description](ModelBuilder& b, ISubsystem* p) {
            IAttribute* x = b.attribute(b.cls(p, "A"), "x");
            if (*description) ModelBuilder::describe(x, description);
        };
    };
    build(withAttribute(""), nullptr, withAttribute("changed"));
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getSide(), 1u);
    // A itself is unchanged since the base; the change in its child x is enough to turn a plain
    // deletion into this kind.
    EXPECT_EQ(a->getStatus(false).kind, enumZVDiffKind::DeletedAndModified);
}

TEST_F(SingleNodeStatusTest, EveryOneSidedNodeOfATwoWayComparisonIsAConflict)
{
    build(nullptr, addClassA, nullptr, false);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    // With no base to consult, an addition on the left cannot be told from a deletion on the
    // right, so the automatic decision leaves it open.
    EXPECT_EQ(a->getStatus(false).kind, enumZVDiffKind::Conflict);
    a->initDecision(true, false);
    EXPECT_FALSE(a->isResolved());
}

TEST_F(SingleNodeStatusTest, ShownValuesAreTheElementsAttributesWithoutBookkeepingOnes)
{
    build(nullptr,
          [](ModelBuilder& b, ISubsystem* p) {
              IClass* a = b.cls(p, "A");
              a->setAttr("modifiedTimeWeak", "123");
              a->setAttr("kind", "x");
          },
          nullptr);
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    // The search does not create the rows itself. It finds nothing until getAttributeRows has been
    // called.
    EXPECT_LT(a->findAttributeIndex("kind"), 0);   // rows appear on first use
    ASSERT_NE(a->getAttributeRows(), nullptr);
    EXPECT_LT(a->findAttributeIndex("modifiedTimeWeak"), 0);
    const int kind = a->findAttributeIndex("kind");
    ASSERT_GE(kind, 0);
    EXPECT_EQ(a->getValues()[std::size_t(kind)], "x");
    std::string id;
    a->getAttributeDisplayValue(id, "id");
    EXPECT_EQ(id, a->getObject()->getID().getQlIdStr());
    EXPECT_FALSE(a->getAttributeRows()->hasBase());   // no base element

    a->getObject()->setAttr("kind", "y");
    // The new value goes into the existing row, so the index found earlier still fits.
    a->refreshShownValue("kind", a->getObject());
    EXPECT_EQ(a->getValues()[std::size_t(kind)], "y");
}
} // namespace
