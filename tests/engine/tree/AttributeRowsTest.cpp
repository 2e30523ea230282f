/*
 * Checks the table of attribute rows, the values shown for those rows, the per-index modification
 * records, and the node calls that read them. A row holds a name with left, right and optional
 * base text; a shown value either refers to one side of the row at its own index or holds its own
 * text. Much of the testing passes views into a container back to that same container, because
 * storing them can move the text they point to. Erasing shifts later indexes down, so rows and
 * shown values have to be erased in step.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/compare/CZVShownValues.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/support/ModelBuilder.h"

namespace {
using K = enumZVDiffKind;

// Reading the status or the name leaves the comparison count at 0. The first read of rows or
// modifications runs the comparison, and later reads reuse its result, so three reads still count
// 1.
TEST(AttributeRowsTest, TheComparisonRunsOnFirstReadOnly)
{
    ZVTestNode node;
    node.getStatus(false);
    node.getName();
    EXPECT_EQ(node.comparisons, 0);
    node.getAttributeRows();
    node.getModifications();
    SZVModification m;
    node.getModification(m, 0);
    EXPECT_EQ(node.comparisons, 1);

    // A fresh node is needed here: the first one has already been compared, so its count could not
    // show that refreshStatus starts the comparison by itself.
    ZVTestNode viaStatus;
    viaStatus.refreshStatus(false);
    EXPECT_EQ(viaStatus.comparisons, 1);
}

TEST(AttributeRowsTest, RowTableKeepsValuesThroughGrowthAndEdits)
{
    // Passing true makes the table keep base values; the default-constructed table further down
    // drops them and returns an empty base.
    CZVAttrRows rows(true);
    const std::string long1(100, 'a');
    rows.append("description", long1, long1, "");
    rows.append("name", "x", "y", "x");
    // A row made from views into the table itself, taken before the buffer grows.
    rows.append("copy", rows.left(0), rows.right(1), rows.base(1));
    // One value from outside and one from the table: storing the first may move the second.
    for (int i = 0; i < 20; ++i) rows.append("mixed", std::string(64, 'm'), std::string(200, 'n'), rows.left(0));
    // Each of the 20 rounds stored 364 characters of values, 100 of them read from row 0 of the
    // same table, so the last base shows that the view survived the moves.
    EXPECT_EQ(rows.base(rows.size() - 1), long1);
    for (int i = 0; i < 50; ++i) rows.append("filler" + std::to_string(i), std::string(40, char('b' + i % 20)), "", "");
    EXPECT_EQ(rows.left(0), long1);
    EXPECT_EQ(rows.right(0), long1);
    EXPECT_EQ(rows.left(2), long1);
    EXPECT_EQ(rows.right(2), "y");
    EXPECT_EQ(rows.base(2), "x");
    EXPECT_EQ(rows.name(2), "copy");
    EXPECT_EQ(rows.find("name"), 1);

    // Row 1 has "x" as both left and base, so this also shows that a new left value does not leak
    // into an equal base.
    rows.setLeft(1, "z");
    EXPECT_EQ(rows.left(1), "z");
    EXPECT_EQ(rows.right(1), "y");
    EXPECT_EQ(rows.base(1), "x");
    // Later rows move down by one: "copy" goes from index 2 to 1, and its left value is still the
    // long text it copied from the row now gone.
    rows.erase(0);
    EXPECT_EQ(rows.find("name"), 0);
    EXPECT_EQ(rows.find("description"), -1);
    EXPECT_EQ(rows.left(1), long1);

    CZVAttrRows noBase;
    noBase.append("name", "a", "b", "c");
    EXPECT_EQ(noBase.base(0), "");
}

// Rows and texts share one block: filling it past what was reserved, erasing rows and setting
// values taken from other rows keep every value.
TEST(AttributeRowsTest, RowTableGrowsPastItsReservedSize)
{
    CZVAttrRows rows(true);
    EXPECT_EQ(rows.find("none"), -1);
    // Far too little on purpose: the 40 left values alone take 5 + 6 + ... + 44 = 980 characters.
    rows.reserve(2, 10);
    std::vector<std::string> lefts;
    for (int i = 0; i < 40; ++i) {
        lefts.push_back(std::string(std::size_t(5 + i), char('a' + i % 26)));
        rows.append("r" + std::to_string(i), lefts.back(), i % 2 ? lefts.back() : "right", i % 3 ? "" : "base");
    }
    rows.append(attrKey("empty"), "", "", "");
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(rows.left(40), "");
    rows.erase(0);
    // Index 10 is the former row 11, since the first erase moved everything down. The expected
    // list is cut in the opposite order, 11 and then 0, so there both numbers are original
    // positions.
    rows.erase(10);
    lefts.erase(lefts.begin() + 11);
    lefts.erase(lefts.begin());
    ASSERT_EQ(rows.size(), 39u);
    EXPECT_EQ(rows.name(0), "r1");
    EXPECT_EQ(rows.name(10), "r12");
    for (std::size_t i = 0; i < lefts.size(); ++i) EXPECT_EQ(rows.left(i), lefts[i]) << i;
    // A value viewed in the table, set on another row; then one from outside that makes it grow.
    rows.setRight(3, rows.left(20));
    rows.setLeft(4, std::string(500, 'z'));
    EXPECT_EQ(rows.right(3), lefts[20]);
    EXPECT_EQ(rows.left(4), std::string(500, 'z'));
    EXPECT_EQ(rows.left(20), lefts[20]);
    // Index 2 is the former row 3, and rows whose number divides by 3 were given a base.
    EXPECT_EQ(rows.base(2), "base");
    EXPECT_EQ(rows.names().size(), 39u);
}

TEST(AttributeRowsTest, ShownValuesReferToSidesUntilChanged)
{
    CZVAttrRows rows;
    rows.append("a", "left a", "right a", "");
    rows.append("b", "left b", "right b", "");
    rows.append("c", "left c", "right c", "");
    CZVShownValues shown;
    shown.create(rows.size(), &rows);
    EXPECT_EQ(shown.at(0), "");
    // True selects the left side and false the right; until one is selected or a value is set, the
    // place reads as empty.
    shown.showSide(0, true);
    shown.showSide(1, false);
    shown.set(2, "merged");
    EXPECT_EQ(shown.at(0), "left a");
    EXPECT_EQ(shown.at(1), "right b");
    EXPECT_EQ(shown.at(2), "merged");

    // A stored copy of a shown value, made from a view into the shown values themselves.
    shown.push_back(shown.at(2));
    // The pushed value must be a copy of the text: changing place 2 afterwards may not change
    // place 3.
    shown.set(2, "merged again");
    EXPECT_EQ(shown.at(3), "merged");
    EXPECT_EQ(shown.at(2), "merged again");

    // Before a side value changes, the shown value is detached and keeps what it showed.
    shown.detach(0);
    rows.setLeft(0, "edited");
    EXPECT_EQ(shown.at(0), "left a");
    // An empty text that was set counts as a value and replaces the reference, so "right b" does
    // not show through.
    shown.set(1, "");
    EXPECT_EQ(shown.at(1), "");

    shown.erase(0);
    rows.erase(0);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.at(1), "merged again");

    std::vector<std::string> own{"x", "y"};
    // An attached object works on the caller's vector instead of its own storage, so writes appear
    // in that vector, which has to outlive it.
    CZVShownValues attached;
    attached.attach(&own);
    attached.set(1, "z");
    EXPECT_EQ(own[1], "z");
    EXPECT_EQ(attached.at(0), "x");
}

// Values never set take no storage until one is: every size change and edit before and after
// that keeps the empty ones empty and the set ones in place.
TEST(AttributeRowsTest, ShownValuesNeverSetStayEmptyThroughSizeChanges)
{
    CZVAttrRows rows;
    for (int i = 0; i < 6; ++i) rows.append("r" + std::to_string(i), "L" + std::to_string(i), "R" + std::to_string(i), "");
    CZVShownValues shown;
    shown.create(4, &rows);
    EXPECT_EQ(shown.size(), 4u);
    // Detaching, setting an empty text and erasing are tried while no place has a text or a
    // reference yet. The size goes 4, 3, 6.
    shown.detach(2);
    shown.set(3, "");
    shown.erase(1);
    EXPECT_EQ(shown.size(), 3u);
    shown.resize(6);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown.at(i), "") << i;

    shown.showSide(5, false);
    EXPECT_EQ(shown.at(5), "R5");
    EXPECT_EQ(shown.at(4), "");
    // A reference keeps only the side, and the row is the place's current index. Place 5 becomes 4
    // and now reads "R4" instead of "R5", because the rows were not erased along with it.
    shown.erase(2);
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.at(4), "R4") << "the reference moved down with its place";
    // Shrinking drops the reference at place 4, and the push then lands at index 2.
    shown.resize(2);
    shown.push_back("pushed");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.at(0), "");
    EXPECT_EQ(shown.at(1), "");
    EXPECT_EQ(shown.at(2), "pushed");

    // Creating again on a used object must also clear "pushed" at index 2.
    shown.create(3, &rows);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown.at(i), "") << "made again: " << i;
}

// An index without a record reads as None, a second record for an index replaces the first, and
// removing an absent index does nothing. Records are ordered by index, so 1 comes to the front
// although it was added after 3.
TEST(AttributeRowsTest, RecordsArePerIndex)
{
    CZVAttrModifications records;
    records.setModification(3, SZVModification(K::Modified, 1));
    EXPECT_EQ(records.getModification(2).kind, K::None);
    records.setModification(3, SZVModification(K::Conflict));
    records.setModification(1, SZVModification(K::Added, 0));
    EXPECT_EQ(records.getModification(3).kind, K::Conflict);
    ASSERT_NE(records.records(), nullptr);
    EXPECT_EQ(records.records()->front().first, 1);
    records.removeModification(3);
    records.removeModification(8);
    EXPECT_FALSE(records.hasModification(3));
    EXPECT_TRUE(records.hasModification(1));
}

// The name test accepts an index out of range, both -1 and one past the end, and answers false.
// The -1 of a failed lookup can therefore be passed to it directly.
TEST(AttributeRowsTest, IndexLookupIsExactButNameTestIgnoresCase)
{
    ZVTestNode node;
    std::vector<std::string> shown{"", "int"};
    node.setRows({"name", "type"}, shown);
    EXPECT_EQ(node.findAttributeIndex("name"), 0);
    EXPECT_EQ(node.findAttributeIndex("Name"), -1);
    EXPECT_TRUE(node.isAttributeNameAt(0, "Name"));
    EXPECT_FALSE(node.isAttributeNameAt(2, "name"));
    EXPECT_FALSE(node.isAttributeNameAt(-1, "name"));
    ZVTestNode bare;
    EXPECT_EQ(bare.findAttributeIndex("name"), -1);
}

TEST(AttributeRowsTest, AnEmptyShownNameIsTheNodesName)
{
    ZVTestNode node;
    node.name = "Engine";
    std::vector<std::string> shown{"", "int"};
    node.setRows({"name", "type"}, shown);
    std::string value;
    node.getAttributeDisplayValue(value, "name");
    EXPECT_EQ(value, "Engine");
    node.getAttributeDisplayValue(value, "type");
    EXPECT_EQ(value, "int");
    // The variable still holds "int" from the read before, so this shows that an unknown attribute
    // clears it.
    node.getAttributeDisplayValue(value, "missing");
    EXPECT_EQ(value, "");
    node.setAttributeDisplayValue("name", "Motor");
    node.getAttributeValue(value);
    EXPECT_EQ(value, "Motor");

    // The fallback to the node's own name also works when the node has no rows.
    ZVTestNode noRows;
    noRows.name = "Bare";
    noRows.getAttributeDisplayValue(value, "name");
    EXPECT_EQ(value, "Bare");
}

// An element without a name shows its type in parentheses, and " (U)" is added for an unresolved
// element or a stub. A null element gives an empty text.
TEST(AttributeRowsTest, ElementNamesShowUnnamedAndUnresolvedElements)
{
    ModelBuilder model;
    IClass* cls = model.cls(model.package("P"), "Motor");
    IPort* port = model.make<IPort>(cls);
    EXPECT_EQ(IZVTreeNode::getElementName(port), "(Port)");
    port->setUR(true);
    EXPECT_EQ(IZVTreeNode::getElementName(port), "(Port) (U)");
    EXPECT_EQ(IZVTreeNode::getElementName(cls), "Motor");
    cls->setStub(true);
    EXPECT_EQ(IZVTreeNode::getElementName(cls), "Motor (U)");
    EXPECT_EQ(IZVTreeNode::getElementName(nullptr), "");
}

TEST(AttributeRowsTest, DescriptionIsRecognisedWithoutCase)
{
    EXPECT_TRUE(IZVTreeNode::isDescriptionAttribute("Description"));
    // The whole word has to match; a longer word with the same start does not count.
    EXPECT_FALSE(IZVTreeNode::isDescriptionAttribute("descriptions"));
}

TEST(AttributeRowsTest, RowsOfOutsideValuesKeepSharedValuesOnce)
{
    using Same = CZVAttrRows::Same;
    const std::string a(50, 'a'), b(60, 'b'), c(70, 'c');
    struct Case {
        std::string_view left, right;
        Same rightSame;
        std::string_view base;
        Same baseSame;
        std::size_t textAdded;
    };
    // The caller states which earlier value is repeated, and the table then stores that text once.
    // With lengths 50, 60 and 70, a row of a, b, b adds 50 + 60 = 110, while a, b, c adds 180.
    const Case cases[] = {
        {a, a, Same::Left, a, Same::Left, 50},
        {a, b, Same::None, b, Same::Right, 110},
        {a, b, Same::None, a, Same::Left, 110},
        {a, b, Same::None, c, Same::None, 180},
        {"", b, Same::None, "", Same::Left, 60},
        {"", "", Same::Left, c, Same::None, 70},
    };
    CZVAttrRows rows(true);
    rows.append("before", "x", "y", "z");
    for (const Case& k : cases) {
        // Measured before each append, so the difference is this row's text alone. The name is not
        // part of it: the first case adds exactly 50, one copy of a.
        const std::size_t text = rows.textSize();
        rows.appendOutside(attrKey("row"), k.left, k.right, k.rightSame, k.base, k.baseSame);
        const std::size_t i = rows.size() - 1;
        EXPECT_EQ(rows.left(i), k.left) << i;
        EXPECT_EQ(rows.right(i), k.right) << i;
        EXPECT_EQ(rows.base(i), k.base) << i;
        EXPECT_EQ(rows.rightIsLeft(i), k.rightSame == Same::Left) << i;
        EXPECT_EQ(rows.textSize() - text, k.textAdded) << i;
    }
    EXPECT_EQ(rows.left(0), "x");
    EXPECT_EQ(rows.base(0), "z");

    CZVAttrRows noBase(false);
    noBase.appendOutside(attrKey("row"), a, b, Same::None, c, Same::None);
    EXPECT_EQ(noBase.base(0), "");
    EXPECT_EQ(noBase.textSize(), 110u) << "no base value is kept";
}
} // namespace
