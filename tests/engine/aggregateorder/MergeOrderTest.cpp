/*
 * Checks how the order of a node's child elements is merged, in three steps that build on each
 * other. The first group gives Matcher two bare name lists and looks at the sides each merged
 * entry carries. The second hands Matcher::reorderChildren a prepared list of child nodes and an
 * order string with one name per line. The last group runs the whole path: build() matches the
 * children and fills the order row, decide() picks a side, show() stores an order as the row's
 * display value, and mergeAggregates() arranges the children by it.
 */
#include "tests/engine/aggregateorder/AggregateOrderFixture.h"

using namespace aggregate_order_test;

namespace {

// The row's name is its key: show() uses it both to find the row and to store the chosen order.
const std::string AttributesRow = "Aggregate Order - Attributes";

// ---- the ordered merge of two name lists

struct MergeCase {
    const char* what;
    Names left, right;
    // "name:left,right" per entry, sides by their list position ("L0", "R2") or "-".
    Names expected;
};

// Owns the elements behind the raw pointers that list() returns, so an instance must outlive the
// lists and the merge result that is read from them.
class NamedElements {
public:
    // One element per name, named by its side and position.
    Matcher::CListStringNObjectPair list(const Names& names, char side)
    {
        Matcher::CListStringNObjectPair out;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto element = std::make_unique<INObject>();
            element->setName(side + std::to_string(i));
            out.push_back({names[i], element.get()});
            // Moving the unique_ptr leaves the element at its address, so the pointer stored in
            // the list above stays valid, also when the vector grows.
            m_elements.push_back(std::move(element));
        }
        return out;
    }

private:
    std::vector<std::unique_ptr<INObject>> m_elements;
};

// Flattens each merged entry into one string, so that a single comparison covers name, sides and
// order; a side without an element reads "-".
Names describeMerge(const Matcher::CListNamedZVCmpNode& merged)
{
    Names out;
    for (const auto& e : merged) out.push_back(e.name + ":" + nameOf(e.left) + "," + nameOf(e.right));
    return out;
}

TEST(MergeOrderedNames, KeepsLeftOrderAndPlacesRightOnlyEntries)
{
    // In "swapped", left a finds its partner at R1. The b at R0 is passed on the way and comes out
    // right-only, then a pairs. Left b has no partner after R1 and comes out left-only, so one
    // name fills two entries. Repeated names differ by side: a second left entry is kept as
    // left-only, while a second right entry is dropped, as with the a at R2 in "passed duplicates
    // are not repeated".
    const MergeCase cases[] = {
        {"swapped", {"a", "b"}, {"b", "a"}, {"b:-,R0", "a:L0,R1", "b:L1,-"}},
        {"inserted on the right", {"a", "b"}, {"a", "c", "b"}, {"a:L0,R0", "c:-,R1", "b:L1,R2"}},
        {"appended on the right", {"a", "b"}, {"a", "b", "c"}, {"a:L0,R0", "b:L1,R1", "c:-,R2"}},
        {"left only in front", {"x", "a"}, {"a"}, {"x:L0,-", "a:L1,R0"}},
        {"right only in front", {"a"}, {"x", "y", "a"}, {"x:-,R0", "y:-,R1", "a:L0,R2"}},
        {"second right entry of a name takes no part", {"a"}, {"a", "a"}, {"a:L0,R0"}},
        {"second left entry of a paired name is left-only", {"a", "a"}, {"a"}, {"a:L0,R0", "a:L1,-"}},
        {"passed duplicates are not repeated", {"b", "c"}, {"a", "b", "a", "c"}, {"a:-,R0", "b:L0,R1", "c:L1,R3"}},
        {"left empty", {}, {"a", "b"}, {"a:-,R0", "b:-,R1"}},
        {"right empty", {"a", "b"}, {}, {"a:L0,-", "b:L1,-"}},
        {"both empty", {}, {}, {}},
        {"more right names than a small set holds", {"b", "j"}, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "a"},
         {"a:-,R0", "b:L0,R1", "c:-,R2", "d:-,R3", "e:-,R4", "f:-,R5", "g:-,R6", "h:-,R7", "i:-,R8", "j:L1,R9"}},
    };
    for (const MergeCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Declared before the lists and kept until the comparison is done, because describeMerge()
        // still reads names through their pointers.
        NamedElements elements;
        auto l = elements.list(tc.left, 'L');
        auto r = elements.list(tc.right, 'R');
        EXPECT_EQ(describeMerge(Matcher::mergeOrderedNames(l, r)), tc.expected);
    }
}

// ---- reordering children by an order string

class Reorder : public AggregateOrderTest {
protected:
    // A class with attributes a, b, c on both sides and a child node per attribute, taking left.
    void SetUp() override
    {
        AggregateOrderTest::SetUp();
        IClass* cl = left.cls(left.package("P"), "C");
        IClass* cr = right.cls(right.package("P"), "C");
        for (const char* n : {"a", "b", "c"}) {
            IAttribute* l = left.attribute(cl, n);
            IAttribute* r = right.attribute(cr, n);
            children.push_back(std::make_unique<OrderNode>(l, r));
            // The decision matters for reordering, since a child is looked up by its name on the
            // side it takes.
            child(children.size() - 1).decide(enumZVMergeSide::TakeLeft);
        }
    }
    // The cast holds because SetUp puts nothing but OrderNode objects into the list.
    OrderNode& child(std::size_t i) { return static_cast<OrderNode&>(*children[i]); }

    IZVTreeNode::Children children;
};

struct ReorderCase {
    const char* what;
    const char* order;
    Names expected;
};

// Children named in the order string come first, in the string's order; the rest follow in their
// previous order. With a, b, c and "c\na", c and a move to the front and b stays behind them.
TEST_F(Reorder, NamedChildrenMoveToTheFront)
{
    const ReorderCase cases[] = {
        {"two of three", "c\na", {"c", "a", "b"}},
        {"all", "c\nb\na", {"c", "b", "a"}},
        {"unknown names are skipped", "x\nb\ny", {"b", "a", "c"}},
        {"a name twice moves its child once", "b\nb\na", {"b", "a", "c"}},
        {"empty lines are skipped", "\nc\n\n", {"c", "a", "b"}},
        {"empty order", "", {"a", "b", "c"}},
    };
    for (const ReorderCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        // reorderChildren changes the list in place, so each case gets new nodes over the same
        // elements. They carry no decision yet, hence the second loop.
        IZVTreeNode::Children list;
        for (auto& c : children) list.push_back(std::make_unique<OrderNode>(c->getLeftElement(), c->getRightElement()));
        for (auto& c : list) static_cast<OrderNode&>(*c).decide(enumZVMergeSide::TakeLeft);
        Matcher::reorderChildren(list, tc.order);
        EXPECT_EQ(childNames(list), tc.expected);
    }
}

TEST_F(Reorder, OnlyIncludedChildrenMove)
{
    // With c excluded, its place at the head of the order string has no effect: b alone moves,
    // giving b, a, c.
    child(2).setIncludedFlag(false);
    Matcher::reorderChildren(children, "c\nb");
    EXPECT_EQ(childNames(children), (Names{"b", "a", "c"}));
}

TEST_F(Reorder, ChildIsNamedByTheSideItTakes)
{
    // The right element of the first child is renamed.
    ModelBuilder::rename(static_cast<INObject*>(child(0).getRightElement()), "z");
    // The first child takes left and is still called a, so z matches nothing and only c moves.
    Matcher::reorderChildren(children, "c\nz");
    EXPECT_EQ(childNames(children), (Names{"c", "a", "b"}));
    for (auto& c : children) static_cast<OrderNode&>(*c).decide(enumZVMergeSide::TakeRight);
    // This starts from the c, a, b left by the first call. Now that the right side is taken, the
    // first child answers to z, so b and z go ahead of c.
    Matcher::reorderChildren(children, "b\nz");
    EXPECT_EQ(childNames(children), (Names{"b", "z", "c"}));
}

// ---- the merged order of a node's children

class MergedOrder : public AggregateOrderTest {
protected:
    // Class C with attributes a, b, c on the left and c, a, b on the right.
    std::unique_ptr<OrderNode> node(enumZVMergeSide decision)
    {
        IClass* cl = left.cls(left.package("P"), "C");
        IClass* cr = right.cls(right.package("P"), "C");
        for (const char* n : {"a", "b", "c"}) left.attribute(cl, n);
        for (const char* n : {"c", "a", "b"}) right.attribute(cr, n);
        auto n = std::make_unique<OrderNode>(cl, cr);
        // Builds without a base; the children and the order row must exist before a test can call
        // show() on the node.
        n->build(nullptr, decision);
        n->decide(decision);
        return n;
    }
};

// Nothing means that no display value is set, so the decision alone determines the order.
enum class Shown { Nothing, LeftOrder, RightOrder };

struct MergedCase {
    enumZVMergeSide decision;
    Shown shown;
    Names expected;
};

// The row must exist even for Shown::Nothing. A failed ASSERT here leaves only this helper, not
// the test that called it.
void show(OrderNode& n, Shown shown)
{
    const OrderNode::Row* row = n.row(AttributesRow);
    ASSERT_NE(row, nullptr);
    if (shown == Shown::LeftOrder) n.setAttributeDisplayValue(AttributesRow, row->left);
    if (shown == Shown::RightOrder) n.setAttributeDisplayValue(AttributesRow, row->right);
}

TEST_F(MergedOrder, FollowsTheOrderTheRowShows)
{
    const Names leftOrder{"a", "b", "c"}, rightOrder{"c", "a", "b"};
    // A shown order wins over the decision: taking left while the row shows the right order gives
    // c, a, b.
    const MergedCase cases[] = {
        {enumZVMergeSide::TakeLeft, Shown::Nothing, leftOrder},
        {enumZVMergeSide::TakeLeft, Shown::LeftOrder, leftOrder},
        {enumZVMergeSide::TakeLeft, Shown::RightOrder, rightOrder},
        {enumZVMergeSide::TakeRight, Shown::Nothing, rightOrder},
        {enumZVMergeSide::TakeRight, Shown::RightOrder, rightOrder},
        {enumZVMergeSide::TakeRight, Shown::LeftOrder, leftOrder},
    };
    for (const MergedCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << "decision " << int(tc.decision) << ", shown " << int(tc.shown));
        auto n = node(tc.decision);
        show(*n, tc.shown);
        n->mergeAggregates();
        EXPECT_EQ(childNames(n->getChildren()), tc.expected);
    }
}

TEST_F(MergedOrder, DisabledOrderMergeKeepsTheTakenSidesOrder)
{
    // The row is still built under this switch, as show() requires, but the right order chosen
    // there no longer moves anything.
    setSwitch("DisableAggregatesOrderMerge", "1");
    auto n = node(enumZVMergeSide::TakeLeft);
    show(*n, Shown::RightOrder);
    n->mergeAggregates();
    EXPECT_EQ(childNames(n->getChildren()), (Names{"a", "b", "c"}));
}

TEST_F(MergedOrder, OrderNotSignificantStillAppliesAChosenOrder)
{
    setSwitch("ignoreOrderDuringDiff", "1");
    {
        // Nothing reorders by the taken side: the children keep the tree's order.
        auto n = node(enumZVMergeSide::TakeRight);
        n->mergeAggregates();
        EXPECT_EQ(childNames(n->getChildren()), (Names{"a", "b", "c"}));
    }
    auto n = node(enumZVMergeSide::TakeLeft);
    // An order picked in the row is applied even though the switch stops the taken side from
    // imposing its own.
    show(*n, Shown::RightOrder);
    n->mergeAggregates();
    EXPECT_EQ(childNames(n->getChildren()), (Names{"c", "a", "b"}));
}

TEST_F(MergedOrder, ChosenOrderOfOneKindMovesOnlyThatKind)
{
    // A dependency named like an attribute stands in front of the attributes.
    IClass* cl = left.cls(left.package("P"), "C");
    IClass* cr = right.cls(right.package("P"), "C");
    left.dependency(cl, cl, "a");
    right.dependency(cr, cr, "a");
    for (const char* n : {"a", "b"}) left.attribute(cl, n);
    for (const char* n : {"b", "a"}) right.attribute(cr, n);
    OrderNode n(cl, cr);
    n.build();
    n.decide(enumZVMergeSide::TakeLeft);
    show(n, Shown::RightOrder);
    // The row shows "b\na". Matching by name alone could pick the dependency for a; instead both
    // attributes move to the front and the dependency drops behind them.
    n.matcher->reorderMergedAggregates(n.children());
    Names kinds;
    for (const auto& c : n.getChildren())
        kinds.push_back(c->getLeftElement()->getUsrClassName() + " " + nameOf(c->getLeftElement()));
    EXPECT_EQ(kinds, (Names{"Attribute b", "Attribute a", "Dependency a"}));
}

TEST_F(MergedOrder, AddedAndDeletedElementsInTheChosenOrder)
{
    IClass* cl = left.cls(left.package("P"), "C");
    IClass* cr = right.cls(right.package("P"), "C");
    for (const char* n : {"a", "b", "c"}) left.attribute(cl, n);
    for (const char* n : {"d", "c", "b"}) right.attribute(cr, n);
    OrderNode n(cl, cr);
    n.build();
    n.decide(enumZVMergeSide::TakeLeft);
    // a (left only) stays in the merge, d (right only) is taken in.
    for (auto& c : n.children())
        if (!c->getLeftElement()) static_cast<OrderNode&>(*c).decide(enumZVMergeSide::TakeRight);
    const OrderNode::Row* row = n.row(AttributesRow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->left, "a\nb\nc");
    EXPECT_EQ(row->right, "d\nc\nb");
    show(n, Shown::RightOrder);
    n.mergeAggregates();
    // The right order "d\nc\nb" does not name a, so a goes behind the children that it does name.
    EXPECT_EQ(childNames(n.getChildren()), (Names{"d", "c", "b", "a"}));
}

TEST_F(MergedOrder, TopLevelClassFollowsTheRowOnItsPackage)
{
    auto t = topLevel({"a", "b"}, {"b", "a"});
    OrderNode package(t.leftPackage, t.rightPackage);
    package.build();
    package.decide(enumZVMergeSide::TakeLeft);
    // The class node is the package's first child and needs its own build() before it has children
    // to reorder.
    auto* top = static_cast<OrderNode*>(package.getChildren().front().get());
    top->build();
    EXPECT_EQ(childNames(top->getChildren()), (Names{"a", "b"}));

    // The row shows the left order: nothing moves.
    show(package, Shown::LeftOrder);
    top->mergeAggregates();
    EXPECT_EQ(childNames(top->getChildren()), (Names{"a", "b"}));
    // The package's row shows the right order: the class's children follow it.
    show(package, Shown::RightOrder);
    // The class merges a second time from its unchanged a, b, so the new result comes from the
    // package's display value alone.
    top->mergeAggregates();
    EXPECT_EQ(childNames(top->getChildren()), (Names{"b", "a"}));
}

} // namespace
