/*
 * Checks what building a node yields for the order of its child elements: the list of matches and
 * the order rows. A test fills left, right and sometimes base models, wraps a pair of elements in
 * an OrderNode and calls build(), which returns the matches and fills the rows that are then
 * inspected. Where order rows are active, reordered elements still pair by name and the row
 * carries the difference; where switches or round trip mode turn them off, some kinds fall back to
 * an ordered merge whose matches show the reordering. The last tests cover a top-level class,
 * whose rows appear on its package node.
 */
#include "tests/engine/aggregateorder/AggregateOrderFixture.h"

using namespace aggregate_order_test;

namespace {

const std::string AttributesRow = "Aggregate Order - Attributes";

// A class C in package P on each side whose attributes are named as given, in that order.
struct ClassSides {
    IClass* l;
    IClass* r;
    // Null when no base attributes were given, which makes build(c.b) a two-way comparison.
    IClass* b;
};

class OrderRows : public AggregateOrderTest {
protected:
    // A null baseAttrs means no base at all, whereas a pointer to an empty list gives a base class
    // without attributes.
    ClassSides classes(const Names& leftAttrs, const Names& rightAttrs, const Names* baseAttrs = nullptr)
    {
        ClassSides c{left.cls(left.package("P"), "C"), right.cls(right.package("P"), "C"),
                     base.cls(base.package("P"), "C")};
        for (const std::string& n : leftAttrs) left.attribute(c.l, n);
        for (const std::string& n : rightAttrs) right.attribute(c.r, n);
        if (baseAttrs)
            for (const std::string& n : *baseAttrs) base.attribute(c.b, n);
        else
            c.b = nullptr;
        return c;
    }
    // A type Color in package pkg with literals RED, GREEN on the left and GREEN, RED on the right.
    static std::pair<IType*, IType*> colors(ModelBuilder& l, ModelBuilder& r, const char* pkg)
    {
        IType* tl = l.type(l.package(pkg), "Color");
        IType* tr = r.type(r.package(pkg), "Color");
        l.make<IEnumerationLiteral>(tl, "RED");
        l.make<IEnumerationLiteral>(tl, "GREEN");
        r.make<IEnumerationLiteral>(tr, "GREEN");
        r.make<IEnumerationLiteral>(tr, "RED");
        return {tl, tr};
    }
    // Dependencies d1, d2 of fromL and d2, d1 of fromR.
    static void swappedDependencies(ModelBuilder& l, ModelBuilder& r, INObject* fromL, INObject* fromR,
                                    const IDObject* toL, const IDObject* toR)
    {
        l.dependency(fromL, toL, "d1");
        l.dependency(fromL, toL, "d2");
        r.dependency(fromR, toR, "d2");
        r.dependency(fromR, toR, "d1");
    }
};

struct TwoWayCase {
    const char* what;
    Names left, right;
    // Whether an order row is expected; when false, the two order strings below are not compared.
    bool row;
    const char* leftOrder;
    const char* rightOrder;
    // One "base/left/right" entry per match, with "-" for a side that has no element.
    Names matches;
};

TEST_F(OrderRows, TwoWayOrderOfOneKind)
{
    // The row appears as soon as the two name lists differ, so an appended or deleted attribute is
    // enough and no real reordering is needed. The matches pair by name regardless of position:
    // "swapped" still gives a with a and b with b. A right-only element comes after those that
    // have a left side, so the c inserted between a and b is listed last.
    const TwoWayCase cases[] = {
        {"swapped", {"a", "b"}, {"b", "a"}, true, "a\nb", "b\na", {"-/a/a", "-/b/b"}},
        {"inserted in the middle", {"a", "b"}, {"a", "c", "b"}, true, "a\nb", "a\nc\nb", {"-/a/a", "-/b/b", "-/-/c"}},
        {"appended", {"a", "b"}, {"a", "b", "c"}, true, "a\nb", "a\nb\nc", {"-/a/a", "-/b/b", "-/-/c"}},
        {"deleted on the right", {"a", "b", "c"}, {"a", "c"}, true, "a\nb\nc", "a\nc", {"-/a/a", "-/b/-", "-/c/c"}},
        {"same order", {"a", "b", "c"}, {"a", "b", "c"}, false, "", "", {"-/a/a", "-/b/b", "-/c/c"}},
        {"no attributes", {}, {}, false, "", "", {}},
    };
    for (const TwoWayCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Fresh models for each case keep attributes of earlier cases out of the lists.
        ModelBuilder l("Model", 1), r("Model", 1);
        IClass* cl = l.cls(l.package("P"), "C");
        IClass* cr = r.cls(r.package("P"), "C");
        for (const std::string& n : tc.left) l.attribute(cl, n);
        for (const std::string& n : tc.right) r.attribute(cr, n);
        OrderNode node(cl, cr);
        // build() also fills node.rows, so it has to run before the row checks below.
        EXPECT_EQ(describe(node.build()), tc.matches);
        if (!tc.row) {
            EXPECT_TRUE(node.rows.empty());
            EXPECT_FALSE(node.matcher->isOrderAttribute(AttributesRow));
            continue;
        }
        ASSERT_EQ(node.rows.size(), 1u);
        EXPECT_EQ(node.rows[0].name, AttributesRow);
        EXPECT_EQ(node.rows[0].left, tc.leftOrder);
        EXPECT_EQ(node.rows[0].right, tc.rightOrder);
        // Without a base element the base column stays empty.
        EXPECT_EQ(node.rows[0].base, "");
        EXPECT_TRUE(node.matcher->isOrderAttribute(AttributesRow));
        // The matcher answers for rows this node really has: the name of another kind or the bare
        // prefix does not count.
        EXPECT_FALSE(node.matcher->isOrderAttribute("Aggregate Order - Operations"));
        EXPECT_FALSE(node.matcher->isOrderAttribute("Aggregate Order"));
    }
}

struct ThreeWayCase {
    const char* what;
    Names base, left, right;
    bool row;
    const char* baseOrder;
    const char* leftOrder;
    const char* rightOrder;
};

// The row depends on left and right alone. When both drop b from a, b, c, their lists are equal
// and no row appears although the base differs. Where there is a row, its base column holds the
// base names in base order, so comparing it with the sides tells which of them changed.
TEST_F(OrderRows, ThreeWayBaseOrderFollowsTheMergedOrder)
{
    const ThreeWayCase cases[] = {
        // The base value equals the side that kept the order: a one-sided change.
        {"reordered on the left", {"a", "b"}, {"b", "a"}, {"a", "b"}, true, "a\nb", "b\na", "a\nb"},
        {"reordered on the right", {"a", "b"}, {"a", "b"}, {"b", "a"}, true, "a\nb", "a\nb", "b\na"},
        {"reordered the same on both sides", {"a", "b"}, {"b", "a"}, {"b", "a"}, false, "", "", ""},
        // Both differ from the base: a conflict.
        {"conflicting orders", {"a", "b", "c"}, {"b", "a", "c"}, {"a", "c", "b"}, true, "a\nb\nc", "b\na\nc",
         "a\nc\nb"},
        {"deleted on the left", {"a", "b", "c"}, {"a", "c"}, {"a", "b", "c"}, true, "a\nb\nc", "a\nc", "a\nb\nc"},
        {"added on the right", {"a", "b"}, {"a", "b"}, {"a", "x", "b"}, true, "a\nb", "a\nb", "a\nx\nb"},
        {"deleted on both sides", {"a", "b", "c"}, {"a", "c"}, {"a", "c"}, false, "", "", ""},
    };
    for (const ThreeWayCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        ModelBuilder l("Model", 1), r("Model", 1), b("Model", 1);
        IClass* cl = l.cls(l.package("P"), "C");
        IClass* cr = r.cls(r.package("P"), "C");
        IClass* cb = b.cls(b.package("P"), "C");
        for (const std::string& n : tc.left) l.attribute(cl, n);
        for (const std::string& n : tc.right) r.attribute(cr, n);
        for (const std::string& n : tc.base) b.attribute(cb, n);
        OrderNode node(cl, cr);
        // The base class makes this a three-way comparison and supplies the row's base column.
        node.build(cb);
        if (!tc.row) {
            EXPECT_TRUE(node.rows.empty());
            continue;
        }
        ASSERT_EQ(node.rows.size(), 1u);
        EXPECT_EQ(node.rows[0].base, tc.baseOrder);
        EXPECT_EQ(node.rows[0].left, tc.leftOrder);
        EXPECT_EQ(node.rows[0].right, tc.rightOrder);
    }
}

TEST_F(OrderRows, AddedElementKeepsItsBaseInTheMatches)
{
    const Names baseAttrs{"a", "b", "c"};
    ClassSides c = classes({"a", "c"}, {"a", "b", "c"}, &baseAttrs);
    OrderNode node(c.l, c.r);
    // b is missing on the left but keeps its base partner, giving "b/-/b" instead of a plain
    // right-only "-/-/b". It follows the matches that have a left element.
    EXPECT_EQ(describe(node.build(c.b)), (Names{"a/a/a", "c/c/c", "b/-/b"}));
}

TEST_F(OrderRows, EachKindOfAClassHasItsOwnRow)
{
    // The attributes have the same order on both sides, so this kind must produce no row while
    // operations and associations do.
    ClassSides c = classes({"a", "b"}, {"a", "b"});
    IType* intL = left.type(left.package("T"), "int");
    IType* intR = right.type(right.package("T"), "int");
    left.operation(c.l, "f", {{"x", intL}});
    left.operation(c.l, "g");
    right.operation(c.r, "g");
    right.operation(c.r, "f", {{"x", intR}});
    IClass* otherL = left.cls(left.package("P"), "D");
    IClass* otherR = right.cls(right.package("P"), "D");
    left.association(c.l, otherL, "first");
    left.association(c.l, otherL, "second");
    right.association(c.r, otherR, "second");
    right.association(c.r, otherR, "first");

    OrderNode node(c.l, c.r);
    node.build();
    ASSERT_EQ(node.rows.size(), 2u);
    // Operations stand under their signatures.
    EXPECT_EQ(node.rows[0].name, "Aggregate Order - Operations");
    EXPECT_EQ(node.rows[0].left, "f(int)\ng()");
    EXPECT_EQ(node.rows[0].right, "g()\nf(int)");
    EXPECT_EQ(node.rows[1].name, "Aggregate Order - Associations");
    EXPECT_EQ(node.rows[1].left, "first\nsecond");
    EXPECT_EQ(node.rows[1].right, "second\nfirst");
    // Attributes exist on both sides, but with equal order there is no row and the matcher does
    // not claim the name.
    EXPECT_FALSE(node.matcher->isOrderAttribute(AttributesRow));
}

// Each block builds its own models, so a row can come only from the owner under test.
TEST_F(OrderRows, OwnerKindDecidesTheOrderedKinds)
{
    // Literals of a type.
    {
        ModelBuilder l("Model", 1), r("Model", 1);
        auto [tl, tr] = colors(l, r, "P");
        OrderNode node(tl, tr);
        node.build();
        ASSERT_EQ(node.rows.size(), 1u);
        EXPECT_EQ(node.rows[0].name, "Aggregate Order - Enumeration Literals");
        EXPECT_EQ(node.rows[0].right, "GREEN\nRED");
    }
    // Arguments of an operation.
    {
        ModelBuilder l("Model", 1), r("Model", 1);
        IOperation* ol = l.operation(l.cls(l.package("P"), "C"), "f", {{"x", nullptr}, {"y", nullptr}});
        // Named orr because or is an operator token in C++.
        IOperation* orr = r.operation(r.cls(r.package("P"), "C"), "f", {{"y", nullptr}, {"x", nullptr}});
        OrderNode node(ol, orr);
        // Swapped arguments still pair by name; only the row records the new order.
        EXPECT_EQ(describe(node.build()), (Names{"-/x/x", "-/y/y"}));
        ASSERT_EQ(node.rows.size(), 1u);
        EXPECT_EQ(node.rows[0].name, "Aggregate Order - Arguments");
        EXPECT_EQ(node.rows[0].left, "x\ny");
        EXPECT_EQ(node.rows[0].right, "y\nx");
    }
    // Dependencies of a package; attributes are no aggregates a package orders.
    {
        ModelBuilder l("Model", 1), r("Model", 1);
        ISubsystem* pl = l.package("P");
        ISubsystem* pr = r.package("P");
        // Class X serves as the target of the dependencies and adds no row of its own to the
        // package.
        swappedDependencies(l, r, pl, pr, l.cls(pl, "X"), r.cls(pr, "X"));
        OrderNode node(pl, pr);
        node.build();
        ASSERT_EQ(node.rows.size(), 1u);
        EXPECT_EQ(node.rows[0].name, "Aggregate Order - Dependencies");
        EXPECT_EQ(node.rows[0].left, "d1\nd2");
        EXPECT_EQ(node.rows[0].right, "d2\nd1");
    }
}

TEST_F(OrderRows, DisabledOrderMatchesOrderedKindsByTheOrderedMerge)
{
    // With order rows switched off, a swap has to be visible in the matches themselves, unlike the
    // "swapped" case of TwoWayOrderOfOneKind, which pairs both attributes and adds a row.
    setSwitch("DisableAggregatesOrder", "1");
    ClassSides c = classes({"a", "b"}, {"b", "a"});
    left.operation(c.l, "f");
    right.operation(c.r, "f");
    OrderNode node(c.l, c.r);
    // The reordered attribute becomes a right-only and a left-only match; the others pair.
    EXPECT_EQ(describe(node.build()), (Names{"-/-/b", "-/a/a", "-/b/-", "-/f/f"}));
    EXPECT_TRUE(node.rows.empty());
    EXPECT_FALSE(node.matcher->isOrderAttribute(AttributesRow));
}

TEST_F(OrderRows, OrderedMergeOfEqualListsWithARepeatedName)
{
    setSwitch("DisableAggregatesOrder", "1");
    // An operation and a reception of one name share their matching name; each pairs with
    // its own counterpart in the ordered merge.
    ClassSides c = classes({}, {});
    // Both sides get the same elements in the same sequence, so the name lists are equal: x, x, y.
    for (auto [builder, cls] : {std::pair{&left, c.l}, std::pair{&right, c.r}}) {
        builder->operation(cls, "x");
        builder->make<IReception>(cls, "x");
        builder->operation(cls, "y");
    }
    OrderNode node(c.l, c.r);
    const std::vector<SZVCmpNode> matches = node.build();
    EXPECT_EQ(describe(matches), (Names{"-/x/x", "-/x/x", "-/y/y"}));
    // The two x matches look alike as text, so the metaclasses are compared to show that an
    // operation was not paired with a reception.
    for (const SZVCmpNode& m : matches)
        EXPECT_EQ(&m.left.getObject()->metaClass(), &m.right.getObject()->metaClass());
}

TEST_F(OrderRows, DisabledClassOrderLeavesClassesToTheDefaultKinds)
{
    // This switch affects classes only. Their attributes pair by name as usual, without a row and
    // without the split matches that DisableAggregatesOrder causes.
    setSwitch("Disable7614AggregatesOrder", "1");
    {
        ClassSides c = classes({"a", "b"}, {"b", "a"});
        OrderNode node(c.l, c.r);
        EXPECT_EQ(describe(node.build()), (Names{"-/a/a", "-/b/b"}));
        EXPECT_TRUE(node.rows.empty());
    }
    // A type still orders its literals.
    auto [tl, tr] = colors(left, right, "Q");
    OrderNode node(tl, tr);
    node.build();
    ASSERT_EQ(node.rows.size(), 1u);
    EXPECT_EQ(node.rows[0].name, "Aggregate Order - Enumeration Literals");
}

TEST_F(OrderRows, RoundTripModeHasNoRowsAndMergesTemplateParametersOnly)
{
    // The mode is chosen before any node is built, since it decides how build() matches.
    manager(ZVManagerMode::RoundTrip);
    ClassSides c = classes({"a", "b"}, {"b", "a"});
    left.make<ITemplateParameter>(c.l, "T");
    left.make<ITemplateParameter>(c.l, "U");
    right.make<ITemplateParameter>(c.r, "U");
    right.make<ITemplateParameter>(c.r, "T");
    OrderNode node(c.l, c.r);
    // Attributes are matched by name; template parameters by the ordered merge.
    EXPECT_EQ(describe(node.build()), (Names{"-/a/a", "-/b/b", "-/-/U", "-/T/T", "-/U/-"}));
    EXPECT_TRUE(node.rows.empty());
}

TEST_F(OrderRows, TopLevelClassShowsItsRowsOnThePackage)
{
    auto [pl, pr, tl, tr] = topLevel({"a", "b"}, {"b", "a"});
    // Gives the package an order row of its own, so that it can be told apart from the one its
    // class adds.
    swappedDependencies(left, right, pl, pr, tl, tr);

    OrderNode package(pl, pr);
    package.build();
    auto* top = static_cast<OrderNode*>(package.getChildren().front().get());
    // Makes sure that the first child is the top-level class before its rows are judged.
    ASSERT_EQ(top->getLeftElement(), tl);
    // The class's attribute row lands on the package, behind the dependency row that the package
    // already has; the class's own list stays empty.
    top->build();

    EXPECT_TRUE(top->rows.empty());
    ASSERT_EQ(package.rows.size(), 2u);
    EXPECT_EQ(package.rows[0].name, "Aggregate Order - Dependencies");
    EXPECT_EQ(package.rows[1].name, AttributesRow);
    EXPECT_EQ(package.rows[1].right, "b\na");
    // The package's own row and its top-level class's both count as order rows there.
    EXPECT_TRUE(package.matcher->isOrderAttribute(AttributesRow));
    EXPECT_TRUE(package.matcher->isOrderAttribute("Aggregate Order - Dependencies"));
    EXPECT_FALSE(package.matcher->isOrderAttribute("name"));
}

TEST_F(OrderRows, ClassNamedLikeTheTopLevelClassWithoutPairParentKeepsItsRows)
{
    ClassSides c = classes({"a", "b"}, {"b", "a"});
    // The name alone must not redirect the rows: this node is created without a parent, so its row
    // stays on the node itself.
    c.l->setName("TopLevel");
    c.r->setName("TopLevel");
    OrderNode node(c.l, c.r);
    node.build();
    ASSERT_EQ(node.rows.size(), 1u);
    EXPECT_TRUE(node.matcher->isOrderAttribute(AttributesRow));
}

TEST_F(OrderRows, NodeTableForgetsNodesThatGo)
{
    auto [pl, pr, tl, tr] = topLevel({"a", "b"}, {"b", "a"});
    {
        // The package goes first: its entry goes with it, the class's matcher outlives it.
        auto package = std::make_unique<OrderNode>(pl, pr);
        // Both nodes are held by unique_ptr so that the package can be destroyed first; plain
        // locals would go in the reverse order, class before package.
        auto top = std::make_unique<OrderNode>(tl, tr, package.get());
        top->build();
        package.reset();
        // The matcher is called after its package node is gone. The empty list gives it nothing to
        // move, so the check is that the call works without that node.
        IZVTreeNode::Children children;
        top->matcher->reorderMergedAggregates(children);
        EXPECT_EQ(top->rows.size(), 0u);
    }
    {
        // The class goes first: the package no longer answers for its rows.
        OrderNode package(pl, pr);
        package.build();
        auto* top = static_cast<OrderNode*>(package.getChildren().front().get());
        top->build();
        EXPECT_TRUE(package.matcher->isOrderAttribute(AttributesRow));
        // Only the matcher is dropped; the class node itself still lives among the package's
        // children. The package has no attribute row of its own, so its answer changes from true
        // to false.
        top->matcher.reset();
        EXPECT_FALSE(package.matcher->isOrderAttribute(AttributesRow));
    }
}

} // namespace
