/*
 * Compares two small models, with or without a common base, and checks what the resulting pair
 * nodes record about attributes, descriptions, links and child order. Hooks change each side's
 * model while compare() builds it, so a test passes its hooks first and looks up the node for a
 * left element afterwards. From there the attribute rows give the values of both sides, and the
 * record of a row gives the kind of difference and the side it came from. A few tests skip the
 * comparison and build nodes directly or call the static rich text comparison.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "platform/repository/IPN.h"
#include "tests/engine/pairnode/PairNodeFixture.h"

namespace {
using K = enumZVDiffKind;

// One three-way case for a single attribute. The value tells which side moved away from the base
// when the kind is Modified: 0 for the left, 1 for the right. It is 0 for conflicts and for no
// difference as well, so it means nothing without the kind.
struct KindCase {
    const char* label;
    const char* base;
    const char* left;
    const char* right;
    K kind;
    std::uint32_t value;
};

class AttributeKindTest : public PairNodeFixture, public ::testing::WithParamInterface<KindCase> {};

// Only "visibility" is set by the hooks, so the state of the whole node has to follow from that
// one row. With base "public", left "public" and right "private", the left still equals the base,
// so the right made the change: Modified with value 1.
TEST_P(AttributeKindTest, KindFollowsFromTheBaseValue)
{
    const KindCase& c = GetParam();
    const PairHook baseHook = setA("visibility", c.base);
    compare(setA("visibility", c.left), setA("visibility", c.right), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    const SZVModification record = recordOf(*node, "visibility");
    EXPECT_EQ(record.kind, c.kind);
    EXPECT_EQ(record.value, c.value);
    EXPECT_EQ(node->hasNoModifications(), c.kind == K::None);
    // Pending flags are kept by row index, so the name is turned into an index first.
    EXPECT_EQ(node->isAttributePending(node->findAttributeIndex("visibility")), c.kind != K::None);
}

// The last case shows that the two sides are compared with each other as well as with the base:
// both left "public" for "private", which leaves nothing to merge and counts as None.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeKindTest,
    ::testing::Values(KindCase{"LeftChanged", "public", "private", "public", K::Modified, 0},
                      KindCase{"RightChanged", "public", "public", "private", K::Modified, 1},
                      KindCase{"BothDifferently", "public", "private", "protected", K::Conflict, 0},
                      KindCase{"BothIdentically", "public", "private", "private", K::None, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// With no base there is no telling which side changed, so "private" against "protected" is a
// Conflict and never Modified. The status of the node as a whole takes on that kind.
TEST_F(PairNodeFixture, WithoutBaseEveryDifferenceIsAConflict)
{
    compare(setA("visibility", "private"), setA("visibility", "protected"), nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(recordOf(*node, "visibility").kind, K::Conflict);
    EXPECT_EQ(node->getStatus(false).kind, K::Conflict);
    EXPECT_FALSE(node->isEqual(false));
}

// The time differs ("1" and "2") and still gets no row, so it can't make a pair look changed. The
// other two attributes exist on one side each, and the missing side reads as an empty string.
TEST_F(PairNodeFixture, RowsFollowTheLeftTableAndSkipBookkeepingTimes)
{
    compare(setA({{"modifiedTimeWeak", "1"}, {"leftOnly", "x"}}), setA({{"modifiedTimeWeak", "2"}, {"rightOnly", "y"}}),
            nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->findAttributeIndex("modifiedTimeWeak"), -1);
    const int index = node->findAttributeIndex("leftOnly");
    // An absent row is -1, which would turn into a huge index in the std::size_t casts below, so
    // the test stops here if the row is missing.
    ASSERT_GE(index, 0);
    const CZVAttrRows& rows = *node->getAttributeRows();
    EXPECT_EQ(rows.right(std::size_t(index)), "");
    EXPECT_EQ(recordOf(*node, "leftOnly").kind, K::Conflict);
    // An attribute set only on the right gets a row after the left's, so its value is not lost.
    const int rightIndex = node->findAttributeIndex("rightOnly");
    // Being greater than the left's index also proves that the row was found, as a missing one
    // would give -1.
    ASSERT_GT(rightIndex, index);
    EXPECT_EQ(rows.left(std::size_t(rightIndex)), "");
    EXPECT_EQ(rows.right(std::size_t(rightIndex)), "y");
    EXPECT_EQ(recordOf(*node, "rightOnly").kind, K::Conflict);
}

TEST_F(PairNodeFixture, UnchangedPairIsEqual)
{
    compare(nullptr, nullptr, nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isEqual(false));
    EXPECT_EQ(node->getStatus(false).kind, K::None);
    // Nothing is shown before a decision; taking the left shows the left id.
    EXPECT_EQ(node->getShownSide("id"), 0);
    // False before a decision as well, so a false result alone does not mean that the right was
    // taken.
    EXPECT_FALSE(node->isLeftTaken());
    node->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(node->getShownSide("id"), 1);
    EXPECT_TRUE(node->isLeftTaken());
}

// ---- descriptions

const std::string kSep("\x01\x03\x07\x09\x0A\x03", 6);

// Builds the link part that follows the separator in a description. Text "A" gives "0|ref|", the
// id of the target, then "|A", so a change of either the target or the text changes the string.
std::string internalLink(const IDObject* target, const std::string& text)
{
    return "0|ref|" + target->getID().getQlIdStr() + "|" + text;
}

// Blanks before the separator, after it and at the end of the value are all ignored, and a blank
// value equals an empty one. A link that is missing on one side, or has another address, still
// makes the values differ.
TEST(RichTextTest, WhiteSpaceNextToTheSeparatorDoesNotCount)
{
    EXPECT_TRUE(IZVTNDouble::compareRichTextValues("text" + kSep + "1|http://a|A", "text  " + kSep + " 1|http://a|A\n"));
    EXPECT_TRUE(IZVTNDouble::compareRichTextValues("", "  "));
    EXPECT_FALSE(IZVTNDouble::compareRichTextValues("text" + kSep + "1|http://a|A", "text"));
    EXPECT_FALSE(IZVTNDouble::compareRichTextValues("text" + kSep + "1|http://a|A", "text" + kSep + "1|http://b|A"));
    EXPECT_FALSE(IZVTNDouble::compareRichTextValues("text", "other"));
}

// The raw strings differ, since the left has a blank before the separator and the right one at its
// end. The row must still come out as None, which shows that the node compares descriptions as
// rich text and not byte by byte.
TEST_F(PairNodeFixture, EqualRichTextDescriptionsAreNoDifference)
{
    auto leftHook = [](ModelBuilder&, PairModel& m) { ModelBuilder::describe(m.a, "hello " + kSep + "1|http://x|X"); };
    auto rightHook = [](ModelBuilder&, PairModel& m) { ModelBuilder::describe(m.a, "hello" + kSep + "1|http://x|X "); };
    compare(leftHook, rightHook, nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(recordOf(*node, "description").kind, K::None);
    EXPECT_TRUE(node->hasNoModifications());
}

// The left link has the text "A" and points at A; a case says how the right one departs from that.
struct LinkCase {
    const char* label;
    const char* rightText;
    bool rightToB;   // the right link points at B instead of A
    bool differs;
};

class InternalLinkTest : public PairNodeFixture, public ::testing::WithParamInterface<LinkCase> {};

// Each hook takes the target from its own side's model. "Same" therefore also checks that A on the
// left and A on the right count as one target.
TEST_P(InternalLinkTest, LinkTextAndTargetBothCount)
{
    const LinkCase& c = GetParam();
    auto leftHook = [](ModelBuilder&, PairModel& m) {
        ModelBuilder::describe(m.package, "see" + kSep + internalLink(m.a, "A"));
    };
    auto rightHook = [&c](ModelBuilder&, PairModel& m) {
        ModelBuilder::describe(m.package, "see" + kSep + internalLink(c.rightToB ? m.b : m.a, c.rightText));
    };
    compare(leftHook, rightHook, nullptr);
    IZVTNDouble* node = pairOf(left.package);
    ASSERT_NE(node, nullptr);
    // Compares two truth values: the row must be a Conflict exactly when the case says the links
    // differ.
    EXPECT_EQ(recordOf(*node, "description").kind == K::Conflict, c.differs);
}

INSTANTIATE_TEST_SUITE_P(Cases, InternalLinkTest,
                         ::testing::Values(LinkCase{"Same", "A", false, false},
                                           LinkCase{"TextChanged", "The A", false, true},
                                           LinkCase{"TargetChanged", "A", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- link nodes

TEST_F(PairNodeFixture, AReferenceOnlyOnTheRightGivesRightSidedLinkNodes)
{
    auto rightHook = [](ModelBuilder& b, PairModel& m) { b.dependency(m.a, m.b, "uses"); };
    auto leftHook = [](ModelBuilder& b, PairModel& m) {
        IDependency* d = b.dependency(m.a, m.b, "uses");
        // The dependency is made on both sides so that it gets a pair node; emptying its targets
        // here leaves "dependsOn" filled on the right alone.
        d->setRefs("dependsOn", {});
    };
    compare(leftHook, rightHook, nullptr);
    IZVTNDouble* a = pairOf(left.a);
    ASSERT_NE(a, nullptr);
    // The hooks keep no pointer to the dependency, so its node is found by name among the children
    // of A.
    IZVTreeNode* dependency = nullptr;
    IZVChildrenIterator it(a, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child->getName() == "uses") dependency = child;
    ASSERT_NE(dependency, nullptr);
    ASSERT_TRUE(dependency->isPairNode());
    IZVChildrenIterator links(dependency, IZVChildrenIterator::LinksOnly);
    bool sawRightLink = false;
    for (IZVTreeNode* n = links.first(); n; n = links.next()) {
        auto* link = dynamic_cast<IZVLinkNode*>(n);
        ASSERT_NE(link, nullptr);
        // The owner is a reference too, but it is already expressed by the tree and must not show
        // up as a link, neither here nor in the link map checked below.
        EXPECT_NE(link->getReferenceName(), "_ownerHandle");
        if (link->getReferenceName() == "dependsOn") {
            EXPECT_TRUE(link->getSideFlag());
            sawRightLink = true;
        }
    }
    // Without this flag the test would pass if the loop met no "dependsOn" link at all.
    EXPECT_TRUE(sawRightLink);
    EXPECT_EQ(dependency->getLinks().find("_ownerHandle"), nullptr);
}
} // namespace

namespace {
using K = enumZVDiffKind;

// Being different and being mergeable are separate questions: the row is a Conflict, yet it is
// closed to merging by itself. The rule depends on the kind of element as well as on the name,
// since class A may merge an attribute called "DataColumns".
TEST_F(PairNodeFixture, TableLayoutColumnsDifferButCannotBeMergedOneByOne)
{
    auto hook = [](const char* columns) {
        // The pointer is copied into the inner lambda because the hook runs after the outer call
        // has returned; the string literals it points to outlive both.
        return [columns](ModelBuilder& b, PairModel& m) {
            b.make<ITableLayout>(m.package, "T")->setAttr("DataColumns", columns);
        };
    };
    compare(hook("a,b"), hook("a,c"), nullptr);
    IDObject* table = nullptr;
    for (const auto& child : left.package->aggregates())
        if (dynamic_cast<ITableLayout*>(child.get())) table = child.get();
    ASSERT_NE(table, nullptr);
    IZVTNDouble* node = pairOf(table);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(recordOf(*node, "DataColumns").kind, K::Conflict);
    EXPECT_FALSE(node->isAttributeMergeable("DataColumns"));
    EXPECT_FALSE(node->isAttributeMergeable("TableElementTypes"));
    EXPECT_TRUE(node->isAttributeMergeable("name"));
    EXPECT_TRUE(pairOf(left.a)->isAttributeMergeable("DataColumns"));
}

// Both packages are stubs and differ in two attributes, but just "isReference" is recorded as a
// difference. The other one keeps its row and gets the kind None.
TEST_F(PairNodeFixture, AStubUnitRecordsOnlyReservedAttributes)
{
    auto leftHook = [](ModelBuilder&, PairModel& m) {
        m.package->setAttr("visibility", "private");
        m.package->setAttr("isReference", "1");
        m.package->setStub(true);
    };
    auto rightHook = [](ModelBuilder&, PairModel& m) { m.package->setStub(true); };
    compare(leftHook, rightHook, nullptr);
    IZVTreeNode* node = nullptr;
    IZVChildrenIterator it(manager.getRoot(), IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child->getLeftElement() == left.package) node = child;
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->isPairNode());
    const int visibility = node->findAttributeIndex("visibility");
    ASSERT_GE(visibility, 0);
    // Pending and None go together here, unlike in the cases without stubs above, so a pending row
    // must not be read as a row that differs.
    EXPECT_TRUE(node->isAttributePending(visibility));
    EXPECT_EQ(recordOf(*node, "visibility").kind, K::None);
    EXPECT_EQ(recordOf(*node, "isReference").kind, K::Conflict);
    left.package->setStub(false);
    right.package->setStub(false);
}

TEST_F(PairNodeFixture, TakenIdTellsWhichSideIsTaken)
{
    // The other seed gives A a different id on the right, so the id row is a real conflict and
    // taking the right can be told from taking the left.
    compare(nullptr, nullptr, nullptr, /*rightSeed*/ 2);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(recordOf(*node, "id").kind, K::Conflict);
    node->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_FALSE(node->isLeftTaken());
    node->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_TRUE(node->isLeftTaken());
}

// Records and pending flags are found by row index, so they have to move along with the rows. If
// "note" is row 5 and row 0 goes, its record, its flag and its values must all be found at 4.
TEST_F(PairNodeFixture, RemovingARowMovesTheLaterRecordsDown)
{
    auto leftHook = [](ModelBuilder&, PairModel& m) { m.a->setAttr("note", "L"); };
    auto rightHook = [](ModelBuilder&, PairModel& m) { m.a->setAttr("note", "R"); };
    compare(leftHook, rightHook, nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    const int note = node->findAttributeIndex("note");
    // Row 0 is the one removed, so "note" has to come after it.
    ASSERT_GT(note, 0);
    node->removeAttributeRow(node->getAttributeRows()->name(0));
    EXPECT_EQ(node->findAttributeIndex("note"), note - 1);
    EXPECT_EQ(recordOf(*node, "note").kind, K::Conflict);
    EXPECT_TRUE(node->isAttributePending(note - 1));
    EXPECT_FALSE(node->isAttributePending(note));
    EXPECT_EQ(node->getAttributeRows()->left(std::size_t(note - 1)), "L");
}

// The same name "base" is single-valued for a classifier role and not for a class, so the answer
// depends on the element in the node. These nodes are built directly, without a comparison.
TEST_F(PairNodeFixture, ABaseReferenceOfAClassifierRoleIsItsRealization)
{
    ModelBuilder b;
    IMSC* diagram = b.sequenceDiagram(nullptr, "S");
    IClassifierRole* role = b.role(diagram, "r");
    IZVTNDouble node(role, role, nullptr, nullptr);
    EXPECT_TRUE(node.isSingleValuedReference("base"));
    EXPECT_TRUE(node.isSingleValuedReference(IPN::Realization));
    IZVTNDouble cls(b.cls(nullptr, "C"), b.cls(nullptr, "D"), nullptr, nullptr);
    EXPECT_FALSE(cls.isSingleValuedReference("base"));
}

TEST_F(PairNodeFixture, AChangedOperationOrderIsAnOrderRowOfItsKind)
{
    // False adds f and then g, true adds g and then f. Base and left use the first order and the
    // right the second, so the swap is a change by the right: Modified with value 1.
    auto order = [](bool swapped) {
        return [swapped](ModelBuilder& b, PairModel& m) {
            b.operation(m.a, swapped ? "g" : "f");
            b.operation(m.a, swapped ? "f" : "g");
        };
    };
    const PairHook baseHook = order(false);
    compare(order(false), order(true), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    // The order row is looked for only once the children have been built.
    node->buildChildren();
    std::string row;
    // The test doesn't fix the name of the order row; it asks the node which row is one.
    for (const std::string& name : node->getAttributeRows()->names())
        if (node->isOrderAttribute(name)) row = name;
    ASSERT_FALSE(row.empty());
    const SZVModification record = recordOf(*node, row);
    EXPECT_EQ(record.kind, K::Modified);
    EXPECT_EQ(record.value, 1u);
    // The changed order is recorded but excluded from merging, while an ordinary attribute is not.
    EXPECT_TRUE(node->isAttributeExcludedFromMerge(row));
    EXPECT_FALSE(node->isAttributeExcludedFromMerge("visibility"));
}
} // namespace
