// The tree grid's items, expansion, actions, sorting and selection, with no window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/SuperGridIds.h"

namespace {

std::unique_ptr<CSuperGridItemInfo> info(const std::string& text)
{
    auto i = std::make_unique<CSuperGridItemInfo>();
    i->SetItemText(text);
    return i;
}

// A grid that counts its hooks and may refuse or fill an item when asked to expand it.
class CountingGrid : public CSuperGridCtrl {
public:
    // Called before the grid opens the item. The children are added before the answer is given, so
    // an item can be filled at the moment it is first opened; one that already has children is not
    // filled again. The return value decides whether the expansion goes on.
    bool OnItemExpanding(CSuperGridTreeItem* item, int row) override
    {
        ++expanding;
        if (populate && item->GetChildCount() == 0)
            for (const char* t : {"lazy 1", "lazy 2"}) InsertItem(item, info(t));
        return allowExpand;
    }
    // The comma operator counts the call first and then yields the answer, here and in
    // OnItemCollapsing.
    bool OnItemExpanded(CSuperGridTreeItem*) override { return ++expanded, true; }
    bool OnItemCollapsing(CSuperGridTreeItem*) override { return ++collapsing, allowCollapse; }
    void OnItemCollapsed(CSuperGridTreeItem*) override { ++collapsed; }

    int expanding = 0, expanded = 0, collapsing = 0, collapsed = 0;
    bool allowExpand = true, allowCollapse = true, populate = false;
};

// root
//   a        (children a1, a2; a1 has a11)
//   b        (leaf, marker -1)
// second root (leaf)
struct Tree {
    CountingGrid grid;
    // These pointers are borrowed: the grid owns the items, and DeleteAllItems leaves all of them
    // dangling.
    CSuperGridTreeItem* root;
    CSuperGridTreeItem* a;
    CSuperGridTreeItem* a1;
    CSuperGridTreeItem* a11;
    CSuperGridTreeItem* a2;
    CSuperGridTreeItem* b;
    CSuperGridTreeItem* second;
    std::vector<std::pair<int, int>> notices;

    // Every insert under a parent is a hidden one, so the tree starts with its two roots as the
    // listed rows and each parent collapsed.
    Tree()
    {
        root = grid.InsertRootItem(info("root"));
        a = grid.InsertItem(root, info("a"));
        a1 = grid.InsertItem(a, info("a1"));
        a11 = grid.InsertItem(a1, info("a11"));
        a2 = grid.InsertItem(a, info("a2"));
        b = grid.InsertItem(root, info("b"));
        // Marker -1 says that an item has no children. Without it, an item whose children are
        // unknown is shown closed once it is listed.
        for (CSuperGridTreeItem* leaf : {a11, a2, b}) leaf->SetHasChildrenMarker(-1);
        second = grid.InsertRootItem(info("second"));
        second->SetHasChildrenMarker(-1);
        // The control id comes back as the second value of each notice, which lets the tests check
        // that it is passed through.
        grid.SetControlId(6131);
        grid.SetNoticeSink([this](int code, int id) { notices.emplace_back(code, id); });
    }

    // Texts of the listed rows in order; each row's index is checked on the way.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        // Walks the listed rows from the first root. Before each push, out.size() is the number of
        // rows already passed, which is the index the grid must report for this item. A mismatch
        // is recorded without stopping the walk.
        for (CSuperGridTreeItem* i = grid.GetRootItem(0); i; i = grid.GetNextListedItem(i)) {
            EXPECT_EQ(grid.GetCurIndex(i), int(out.size())) << i->GetInfo()->GetItemText();
            out.push_back(i->GetInfo()->GetItemText());
        }
        return out;
    }
};

using Rows = std::vector<std::string>;

TEST(GridTree, HiddenInsertsMarkTheParentCollapsedAndGiveNoRows)
{
    Tree t;
    EXPECT_TRUE(t.root->IsCollapsed());
    EXPECT_TRUE(t.a->IsCollapsed());
    EXPECT_FALSE(t.b->IsCollapsed());   // new items start expanded
    EXPECT_EQ(t.rows(), (Rows{"root", "second"}));
    // Counts the whole tree, listed or not: root, a, a1, a11, a2, b and second.
    EXPECT_EQ(t.grid.CountItems(), 7u);
    EXPECT_EQ(t.grid.GetCurIndex(t.second), 1);
    // An item under a collapsed parent has no row, so its index is -1.
    EXPECT_EQ(t.grid.GetCurIndex(t.a), -1);
}

TEST(GridTree, ExpandShowsOneLevelAndCollapseTakesTheWholeSubtree)
{
    Tree t;
    ASSERT_TRUE(t.grid.Expand(t.root));
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "b", "second"}));
    ASSERT_TRUE(t.grid.Expand(t.a));
    ASSERT_TRUE(t.grid.Expand(t.a1));
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "a1", "a11", "a2", "b", "second"}));
    // The index counts listed rows in depth-first order: root 0, a 1, a1 2, a11 3, a2 4.
    EXPECT_EQ(t.grid.GetCurIndex(t.a2), 4);

    ASSERT_TRUE(t.grid.Collapse(t.root));
    EXPECT_EQ(t.rows(), (Rows{"root", "second"}));
    // Collapsing root also marks a and a1 as collapsed, though neither was collapsed by name.
    for (CSuperGridTreeItem* i : {t.root, t.a, t.a1}) EXPECT_TRUE(i->IsCollapsed());
    // A later expansion shows one level again: a was expanded before and stays closed.
    ASSERT_TRUE(t.grid.Expand(t.root));
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "b", "second"}));
    EXPECT_FALSE(t.grid.Expand(t.root));   // already expanded
}

TEST(GridTree, ExpandUnderACollapsedParentChangesNothingUntilTheItemIsSelected)
{
    Tree t;
    // The parent a has no row yet, so the call is refused and the state of a1 stays as it was.
    EXPECT_FALSE(t.grid.Expand(t.a1));
    EXPECT_TRUE(t.a1->IsCollapsed());
    EXPECT_EQ(t.rows(), (Rows{"root", "second"}));

    // Selecting opens root, a and a1 on the way to the item and returns its new row: root 0, a 1,
    // a1 2, a11 3.
    EXPECT_EQ(t.grid.SelectTreeItem(t.a11), 3);
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "a1", "a11", "a2", "b", "second"}));
    EXPECT_EQ(t.grid.GetSelectedItem(), t.a11);
    // Three levels were opened, yet the owner hears of one selection change.
    EXPECT_EQ(t.notices, (std::vector<std::pair<int, int>>{{SGN_SELCHANGED, 6131}}));
    // The hooks are not asked on this road.
    EXPECT_EQ(t.grid.expanding, 0);
}

TEST(GridTree, ShownAndHiddenInsertsUnderAListedParent)
{
    Tree t;
    t.grid.Expand(t.root);
    // The third argument asks for a shown insert. Root is already expanded, so the new row appears
    // at the end of its children.
    t.grid.InsertItem(t.root, info("c"), true);
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "b", "c", "second"}));
    EXPECT_FALSE(t.root->IsCollapsed());
    // A leaf that gets a shown child shows it at once.
    t.grid.InsertItem(t.b, info("b1"), true);
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "b", "b1", "c", "second"}));
    // A hidden insert closes the parent: its rows go until the next expansion.
    t.grid.InsertItem(t.root, info("d"));
    EXPECT_TRUE(t.root->IsCollapsed());
    EXPECT_EQ(t.rows(), (Rows{"root", "second"}));
    t.grid.Expand(t.root);
    // The child b1 is not listed again: collapsing root closed b as well, and the new expansion
    // opens one level.
    EXPECT_EQ(t.rows(), (Rows{"root", "a", "b", "c", "d", "second"}));
    // The seven items of the fixture and the three added here: c, b1 and d.
    EXPECT_EQ(t.grid.CountItems(), 10u);
}

// One call of DoItemAction. The two flags prepare the tree, done is the expected return value, and
// rows and selected describe the state afterwards. The case names tell the actions apart: 1
// expands, 2 collapses, 3 expands or moves to the next row, 4 collapses or moves to the parent.
struct ActionCase {
    const char* name;
    int action;
    const char* item;
    bool expandRootFirst;
    bool expandAFirst;
    bool done;
    Rows rows;
    const char* selected;   // "" when none
};

class GridActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(GridActions, ActOnTheItemOrMoveTheSelection)
{
    const ActionCase& c = GetParam();
    Tree t;
    std::map<std::string, CSuperGridTreeItem*> byName{{"root", t.root}, {"a", t.a},   {"a1", t.a1},
                                                      {"a2", t.a2},     {"b", t.b},   {"second", t.second}};
    // Root has to be opened first, because a cannot be expanded while it has no row of its own.
    if (c.expandRootFirst) t.grid.Expand(t.root);
    if (c.expandAFirst) t.grid.Expand(t.a);
    EXPECT_EQ(t.grid.DoItemAction(c.action, byName.at(c.item)), c.done);
    EXPECT_EQ(t.rows(), c.rows);
    const CSuperGridTreeItem* sel = t.grid.GetSelectedItem();
    // With no selection the left side is an empty string, which matches the "" of the case.
    EXPECT_EQ(sel ? sel->GetInfo()->GetItemText() : std::string(), c.selected);
}

// The next row is the next listed one, not the next sibling: action 3 on b, the last child of
// root, selects second. Where there is nowhere to go, as on the last row or on a collapsed root,
// the action returns false and the selection stays empty. An unknown action number changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Limits, GridActions,
    ::testing::Values(
        ActionCase{"ExpandCollapsed", 1, "root", false, false, true, {"root", "a", "b", "second"}, ""},
        ActionCase{"ExpandExpanded", 1, "root", true, false, false, {"root", "a", "b", "second"}, ""},
        ActionCase{"ExpandLeaf", 1, "second", false, false, false, {"root", "second"}, ""},
        ActionCase{"CollapseExpanded", 2, "root", true, true, true, {"root", "second"}, ""},
        ActionCase{"CollapseCollapsed", 2, "root", false, false, false, {"root", "second"}, ""},
        ActionCase{"ExpandOrNextOnCollapsed", 3, "a", true, false, true, {"root", "a", "a1", "a2", "b", "second"}, ""},
        ActionCase{"ExpandOrNextOnExpanded", 3, "root", true, false, true, {"root", "a", "b", "second"}, "a"},
        ActionCase{"ExpandOrNextOnLeaf", 3, "b", true, false, true, {"root", "a", "b", "second"}, "second"},
        ActionCase{"ExpandOrNextOnLastRow", 3, "second", false, false, false, {"root", "second"}, ""},
        ActionCase{"CollapseOrParentOnExpanded", 4, "a", true, true, true, {"root", "a", "b", "second"}, ""},
        ActionCase{"CollapseOrParentOnCollapsed", 4, "a", true, false, true, {"root", "a", "b", "second"}, "root"},
        ActionCase{"CollapseOrParentOnLeaf", 4, "a2", true, true, true, {"root", "a", "a1", "a2", "b", "second"}, "a"},
        ActionCase{"CollapseOrParentOnCollapsedRoot", 4, "root", false, false, false, {"root", "second"}, ""},
        ActionCase{"NoSuchAction", 5, "root", false, false, false, {"root", "second"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridTree, ExpansionHooksDecideAndMayFillTheItem)
{
    Tree t;
    t.grid.allowExpand = false;
    EXPECT_FALSE(t.grid.DoItemAction(1, t.root));
    EXPECT_EQ(t.rows(), (Rows{"root", "second"}));
    // The refusing hook was asked once, and the hook for a finished expansion was not called.
    EXPECT_EQ(t.grid.expanding, 1);
    EXPECT_EQ(t.grid.expanded, 0);

    t.grid.allowExpand = true;
    t.grid.populate = true;
    CSuperGridTreeItem* parent = t.grid.InsertRootItem(info("parent"));
    CSuperGridTreeItem* child = t.grid.InsertItem(parent, info("unfilled"));
    // A direct Expand does not reach OnItemExpanded. That is why the count checked below is 1,
    // from the action on child alone.
    t.grid.Expand(parent);
    EXPECT_TRUE(child->IsCollapsed());   // listed with children unknown: shown closed
    EXPECT_TRUE(t.grid.DoItemAction(1, child));
    EXPECT_EQ(child->GetChildCount(), 2);
    // The hook added two rows right below child: "lazy 1" at +1 and "lazy 2" at +2.
    EXPECT_EQ(t.grid.GetCurIndex(child->GetChild(1)), t.grid.GetCurIndex(child) + 2);
    EXPECT_EQ(t.grid.expanded, 1);

    t.grid.allowCollapse = false;
    // The refusal makes the action return false, keeps the item open and skips OnItemCollapsed.
    EXPECT_FALSE(t.grid.DoItemAction(2, child));
    EXPECT_FALSE(child->IsCollapsed());
    EXPECT_EQ(t.grid.collapsed, 0);
}

TEST(GridTree, SortIsStableCaseSensitiveAndOptionallyRecursive)
{
    CSuperGridCtrl grid;
    CSuperGridTreeItem* root = grid.InsertRootItem(info("root"));
    std::vector<CSuperGridTreeItem*> children;
    for (const char* t : {"b", "a", "B", "b", "a"}) children.push_back(grid.InsertItem(root, info(t)));
    CSuperGridTreeItem* nested = children[0];
    for (const char* t : {"z", "y"}) grid.InsertItem(nested, info(t));

    grid.SortChildren(root);
    std::vector<CSuperGridTreeItem*> order;
    for (CSuperGridTreeItem* c = grid.GetFirstChild(root); c; c = grid.GetNextChild(root, c)) order.push_back(c);
    // Upper case sorts before lower case by character code, so B comes first. Equal texts keep
    // their insertion order: the a at 1 before the a at 4, the b at 0 before the b at 3.
    EXPECT_EQ(order, (std::vector<CSuperGridTreeItem*>{children[2], children[1], children[4], children[0], children[3]}));
    // Sorting moves the items, so the index that each one stores has to be renumbered too.
    for (int i = 0; i < root->GetChildCount(); ++i) EXPECT_EQ(root->GetChild(i)->GetIndexInParent(), i);
    EXPECT_EQ(grid.GetLastChild(root), children[3]);
    EXPECT_EQ(grid.GetPrevChild(root, children[3]), children[0]);
    EXPECT_EQ(nested->GetChild(0)->GetInfo()->GetItemText(), "z");   // not recursive

    // Root is already in order, so the change to see is one level down, where z, y becomes y, z.
    grid.SortChildren(root, true);
    EXPECT_EQ(nested->GetChild(0)->GetInfo()->GetItemText(), "y");
}

TEST(GridTree, CountItemsAndDeleteAll)
{
    Tree t;
    t.grid.SelectTreeItem(t.a2);
    // The item pointers in t are dangling after this call, so the checks below ask the grid and
    // use none of them.
    t.grid.DeleteAllItems();
    EXPECT_EQ(t.grid.CountItems(), 0u);
    EXPECT_EQ(t.grid.GetRootCount(), 0);
    EXPECT_EQ(t.grid.GetSelectedItem(), nullptr);
    EXPECT_EQ(t.grid.GetRootItem(0), nullptr);
}

TEST(GridTree, NullItemsAndForeignChildrenAnswerNothing)
{
    CSuperGridCtrl grid;
    EXPECT_EQ(grid.InsertItem(nullptr, info("x")), nullptr);
    EXPECT_FALSE(grid.Expand(nullptr));
    EXPECT_FALSE(grid.Collapse(nullptr));
    EXPECT_FALSE(grid.DoItemAction(1, nullptr));
    EXPECT_EQ(grid.SelectTreeItem(nullptr), -1);
    EXPECT_EQ(grid.GetCurIndex(nullptr), -1);
    grid.SortChildren(nullptr);
    // A null info is accepted: the item gets a default one, whose image is -1, as the last check
    // shows.
    CSuperGridTreeItem* r1 = grid.InsertRootItem(nullptr);
    CSuperGridTreeItem* r2 = grid.InsertRootItem(nullptr);
    CSuperGridTreeItem* c = grid.InsertItem(r1, nullptr);
    // The child belongs to r1, so asking for its sibling under r2 gives null.
    EXPECT_EQ(grid.GetNextChild(r2, c), nullptr);
    EXPECT_EQ(grid.GetRootIndex(r2), 1);
    EXPECT_EQ(grid.GetRootIndex(c), -1);
    // Levels count from 1 at a root, so a child of a root is at 2.
    EXPECT_EQ(c->GetLevel(), 2);
    EXPECT_EQ(c->GetInfo()->GetImage(), -1);
}

TEST(GridTree, SelectionNoticeOncePerChangeAndKeysReachTheOwner)
{
    Tree t;
    std::vector<unsigned> commands;
    t.grid.SetCommandSink([&](unsigned id) { commands.push_back(id); });
    t.grid.SelectTreeItem(t.second);
    t.grid.SelectTreeItem(t.second);
    // A selection reported by the view goes through the same comparison, so naming the current
    // item again gives no notice.
    t.grid.SelectFromView(t.second);
    EXPECT_EQ(t.notices.size(), 1u);
    t.grid.SelectTreeItem(t.root);
    EXPECT_EQ(t.notices.size(), 2u);

    EXPECT_TRUE(t.grid.OnKey(SuperGridKey::KeypadPlus));
    EXPECT_FALSE(t.root->IsCollapsed());
    EXPECT_TRUE(t.grid.OnKey(SuperGridKey::Right));   // expanded: the row below
    EXPECT_EQ(t.grid.GetSelectedItem(), t.a);
    EXPECT_TRUE(t.grid.OnKey(SuperGridKey::Left));   // collapsed: the parent
    EXPECT_EQ(t.grid.GetSelectedItem(), t.root);
    EXPECT_TRUE(t.grid.OnKey(SuperGridKey::KeypadMinus));
    EXPECT_TRUE(t.root->IsCollapsed());
    for (SuperGridKey k : {SuperGridKey::CtrlDown, SuperGridKey::CtrlUp, SuperGridKey::CtrlR, SuperGridKey::CtrlL,
                           SuperGridKey::Escape})
        EXPECT_TRUE(t.grid.OnKey(k));
    // Five keys were accepted but four commands came out: Escape is taken by the grid and sends
    // nothing.
    EXPECT_EQ(commands, (std::vector<unsigned>{ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF, ID_ZV_TAKE_FROM_RIGHT, ID_ZV_TAKE_FROM_LEFT}));
}

TEST(GridTree, CollapsingAboveTheSelectionDropsIt)
{
    Tree t;
    t.grid.SelectTreeItem(t.a11);
    t.grid.DoItemAction(2, t.a);
    EXPECT_EQ(t.grid.GetSelectedItem(), nullptr);
    // The one notice is from the selection above. Losing the selection through a collapse sends
    // none.
    EXPECT_EQ(t.notices.size(), 1u);
}

TEST(GridTree, ADeepTreeIsReleasedWithoutRecursion)
{
    CSuperGridCtrl grid;
    CSuperGridTreeItem* item = grid.InsertRootItem(info("0"));
    // Each item becomes the child of the one before, so the tree is 200000 levels deep. Releasing
    // or counting it with one nested call per level could exhaust the stack.
    for (int i = 1; i < 200000; ++i) item = grid.InsertItem(item, nullptr);
    EXPECT_EQ(grid.CountItems(), 200000u);
    grid.DeleteAllItems();
}

} // namespace
