// The attribute grid's rows, columns, decisions and navigation, with no window.
#include <gtest/gtest.h>

#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/ZVAttrGridIcons.h"
#include "tests/browser/attrgrid/AttrGridFixture.h"

namespace {

const SZVModification kConflict(enumZVDiffKind::Conflict);
const SZVModification kLeftModified(enumZVDiffKind::Modified, 0);

// Member order matters here: ctrl is given a reference to host when it is built, so host is
// declared first and, since members are destroyed in reverse, also goes last.
struct Grid {
    // The flag is set before InsertColumns, so the controller meets the right mode from its first
    // call. A base-aware grid starts with five columns and a two-way grid with three.
    explicit Grid(bool baseAware, bool hasLeft = true, bool hasRight = true) : node(nullptr, hasLeft, hasRight)
    {
        host.baseAware = baseAware;
        ctrl.InsertColumns();
    }
    // Reads the names back from the controller's own rows, not from the node, so a row that a skip
    // rule or view filter leaves out is missing from the result.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < ctrl.RowCount(); ++r) out.push_back(ctrl.GetRootItem(r)->GetInfo()->GetItemText());
        return out;
    }
    RecordingHost host;
    AttrTestNode node;
    CZVCtrl ctrl{host};
};

// Of the six rows the first goes because it is a fileName with both values empty; "other", just as
// empty, stays, and so does the fileName with a left value. The host rejects "hidden". That leaves
// four, of which View pending keeps the one still open, and View all must bring back the same
// four.
TEST(AttrGridModel, SkipRules)
{
    Grid g(false);
    g.host.rejected = "hidden";
    g.node.setRows({{"fileName", "", ""}, {"other", "", ""}, {"fileName", "a.zvu", ""}, {"hidden", "x", "y"},
                    {"decided", "1", "2"}, {"open", "1", "2", "", kConflict, true}},
                   false);
    g.ctrl.SetNode(&g.node);
    EXPECT_EQ(g.listed(), (std::vector<std::string>{"other", "fileName", "decided", "open"}));
    g.ctrl.OnViewPending();
    EXPECT_EQ(g.listed(), (std::vector<std::string>{"open"}));
    g.ctrl.OnViewAll();
    EXPECT_EQ(g.ctrl.RowCount(), 4);
}

TEST(AttrGridModel, ColumnsAndDisplayOrder)
{
    // before and after hold logical column numbers from left to right on screen, while headings go
    // by logical number. So {4, 6, 0, 1, 2, 3, 5} reads Diff, Merge, Attribute, Left, Right, Base,
    // Merged.
    struct Case {
        bool baseAware;
        std::vector<int> before, after;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {false, {0, 1, 2}, {0, 1, 2, 3}, {"Attribute", "Left Value", "Right Value", "Merged Value"}},
        {true, {4, 0, 1, 2, 3}, {4, 6, 0, 1, 2, 3, 5},
         {"Attribute", "Left Value", "Right Value", "Base Value", "Diff", "Merged Value", "Merge"}},
    };
    for (const Case& c : cases) {
        Grid g(c.baseAware);
        g.ctrl.SetClientWidth(400);
        g.node.setRows({{"name", "a", "b", "a", kLeftModified, true}}, c.baseAware);
        g.ctrl.SetNode(&g.node);
        EXPECT_EQ(g.ctrl.GetColumnOrder(), c.before);
        EXPECT_EQ(g.ctrl.MergedColumn(), -1);
        g.ctrl.ShowMergeColumns();
        g.ctrl.ShowMergeColumns();   // once only
        EXPECT_EQ(g.ctrl.GetColumnOrder(), c.after);
        ASSERT_EQ(g.ctrl.GetColumnCount(), int(c.headings.size()));
        for (int i = 0; i < g.ctrl.GetColumnCount(); ++i) EXPECT_EQ(g.ctrl.GetColumnHeading(i), c.headings[std::size_t(i)]);
        // Icon columns take 23 pixels and the others share the rest by integer division.
        // Base-aware: (400 - 46) / 5 = 70, with the remainder of 4 left over; two-way: 400 / 4 =
        // 100.
        const std::vector<int>& widths = g.ctrl.GetColumnWidths();
        const int icons = c.baseAware ? 2 : 0;
        const int share = (400 - 23 * icons) / (g.ctrl.GetColumnCount() - icons);
        for (int i = 0; i < g.ctrl.GetColumnCount(); ++i) {
            const bool icon = i == g.ctrl.DiffColumn() || i == g.ctrl.DecisionColumn();
            EXPECT_EQ(widths[std::size_t(i)], icon ? 23 : share) << i;
        }
        unsigned colour = 0;
        EXPECT_TRUE(g.ctrl.GetColumnBackground(g.ctrl.NameColumn(), colour));
        EXPECT_EQ(colour, blendColors(0xF0F0F0, 0xFFFFFF));
        EXPECT_FALSE(g.ctrl.GetColumnBackground(g.ctrl.LeftColumn(), colour));
    }
}

// The first case meets all conditions and each later one breaks a single condition, so a failure
// points at the rule that was lost. Row 1 does not exist in any case and must be refused even when
// row 0 can be decided.
TEST(AttrGridModel, CanDecideRow)
{
    struct Case {
        const char* what;
        bool merge, graphicallyMerged, mergeAttributes, hasRight;
        std::string left, right, excluded;
        bool want;
    };
    const Case cases[] = {
        {"decidable", true, false, true, true, "a", "b", "", true},
        {"before Start merge", false, false, true, true, "a", "b", "", false},
        {"graphically merged", true, true, true, true, "a", "b", "", false},
        {"node refuses attribute merges", true, false, false, true, "a", "b", "", false},
        {"attribute not mergeable", true, false, true, true, "a", "b", "value", false},
        {"equal values", true, false, true, true, "a", "a", "", false},
        {"no right element", true, false, true, false, "a", "b", "", false},
    };
    for (const Case& c : cases) {
        Grid g(false, true, c.hasRight);
        g.host.graphicallyMerged = c.graphicallyMerged;
        g.node.mergeAttributes = c.mergeAttributes;
        g.node.excluded = c.excluded;
        // The row is marked as a conflict even in the "equal values" case, so that refusal has to
        // come from comparing the two values and not from the kind of difference.
        g.node.setRows({{"value", c.left, c.right, "", kConflict, true}}, false);
        g.ctrl.SetNode(&g.node);
        if (c.merge) g.ctrl.ShowMergeColumns();
        EXPECT_EQ(g.ctrl.CanDecideRow(0), c.want) << c.what;
        EXPECT_FALSE(g.ctrl.CanDecideRow(1)) << c.what;
    }
}

// Columns 1, 2 and 3 are left, right and base. Taking the base value belongs to neither side, so
// it counts as a manual merge and is logged as "merge price", not as "taken".
TEST(AttrGridModel, TakingValuesGivesDecisionsAndLogLines)
{
    struct Case {
        int column;
        std::string shown;
        enumZVMergeSide decision;
        std::string log;
        int icon;
    };
    const Case cases[] = {
        {1, "L", enumZVMergeSide::TakeLeft, "taken price left", 15},
        {2, "R", enumZVMergeSide::TakeRight, "taken price right", 16},
        {3, "B", enumZVMergeSide::MergedManually, "merge price", 20},
    };
    for (const Case& c : cases) {
        Grid g(true);
        g.node.setRows({{"price", "L", "R", "B", kConflict, true}}, true);
        // The merged value is emptied first, so that the "L" expected in the first case can only
        // have come from the double click.
        g.node.shown[0] = "";
        g.ctrl.SetNode(&g.node);
        EXPECT_FALSE(g.ctrl.OnDoubleClick(0, c.column));   // before Start merge nothing is taken
        g.ctrl.ShowMergeColumns();
        ASSERT_TRUE(g.ctrl.IsRowPending(0));
        EXPECT_FALSE(g.ctrl.OnDoubleClick(0, g.ctrl.NameColumn()));
        ASSERT_TRUE(g.ctrl.OnDoubleClick(0, c.column));
        EXPECT_EQ(g.node.getModifications().shown()->at(0), c.shown);
        EXPECT_EQ(g.node.getAttributeDecision(0), c.decision);
        EXPECT_EQ(g.host.log, std::vector<std::string>{c.log});
        EXPECT_EQ(g.host.updates, 1);
        EXPECT_FALSE(g.ctrl.IsRowPending(0));
        // The rows are filled again before the cells are read, so the icon and the merged text are
        // checked against what the node now holds.
        g.ctrl.FillRows();
        // Cell images are counted from the column after the first, hence the - 1: decision column
        // 6 has image index 5. GetSubItem below takes the column number as it is.
        EXPECT_EQ(g.ctrl.GetRootItem(0)->GetInfo()->GetCellImage(g.ctrl.DecisionColumn() - 1), c.icon);
        EXPECT_EQ(g.ctrl.GetRootItem(0)->GetInfo()->GetSubItem(g.ctrl.MergedColumn()), c.shown);
    }
}

// The excluded row keeps its left value "3" and stays undecided, while its neighbours take "2" and
// "6". The log gets one line for the whole command, not one for each row taken.
TEST(AttrGridModel, AllFromRightTakesEveryMergeableRowAndLogsOnce)
{
    Grid g(false);
    g.node.excluded = "fixed";
    g.node.setRows({{"a", "1", "2", "", kConflict, true}, {"fixed", "3", "4", "", kConflict, true},
                    {"b", "5", "6", "", kConflict, true}},
                   false);
    g.ctrl.SetNode(&g.node);
    g.ctrl.OnAllFromRight();   // not before Start merge
    EXPECT_TRUE(g.host.log.empty());
    g.ctrl.ShowMergeColumns();
    // Goes through the command number this time, which also checks that OnCommand leads to the
    // same handler as the direct call above.
    g.ctrl.OnCommand(CZVCtrl::ID_ALL_FROM_RIGHT);
    EXPECT_EQ(g.node.shown, (std::vector<std::string>{"2", "3", "6"}));
    EXPECT_EQ(g.host.log, std::vector<std::string>{"all right"});
    EXPECT_TRUE(g.node.isAttributeDecided(0));
    EXPECT_FALSE(g.node.isAttributeDecided(1));
}

// Rows 1 and 3 differ. With nothing selected the search starts at the top, so the steps forward
// are 1, 3 and back to 1, and the step back from 1 wraps to 3.
TEST(AttrGridModel, NextAndPreviousDifferenceWrap)
{
    Grid g(false);
    g.node.setRows({{"a", "1", "1"}, {"b", "1", "2", "", kConflict}, {"c", "1", "1"}, {"d", "1", "2", "", kConflict},
                    {"e", "1", "1"}},
                   false);
    g.ctrl.SetNode(&g.node);
    g.ctrl.OnNextDiff();
    EXPECT_EQ(g.ctrl.SelectedRow(), 1);
    g.ctrl.OnNextDiff();
    EXPECT_EQ(g.ctrl.SelectedRow(), 3);
    g.ctrl.OnNextDiff();   // the last differing row: wraps to the first
    EXPECT_EQ(g.ctrl.SelectedRow(), 1);
    g.ctrl.OnPrevDiff();
    EXPECT_EQ(g.ctrl.SelectedRow(), 3);
    // Starts from row 4, which has no difference itself: the search must go by position and not
    // need a differing row to begin from.
    g.ctrl.SelectTreeItem(g.ctrl.GetRootItem(4));
    g.ctrl.OnPrevDiff();
    EXPECT_EQ(g.ctrl.SelectedRow(), 3);

    // With no rows the search has nowhere to wrap to; it must end and leave the selection at -1.
    Grid empty(false);
    empty.node.setRows({}, false);
    empty.ctrl.SetNode(&empty.node);
    empty.ctrl.OnNextDiff();
    empty.ctrl.OnPrevDiff();
    EXPECT_EQ(empty.ctrl.SelectedRow(), -1);
}

// An empty text stands for a separator. Before Start merge the menu offers Diff Text and no
// command that takes a value, even over the left column.
TEST(AttrGridModel, ContextMenuBeforeAndAfterStartMerge)
{
    Grid g(false);
    g.node.setRows({{"a", "1", "2", "", kConflict, true}}, false);
    g.ctrl.SetNode(&g.node);
    auto texts = [](const std::vector<CZVCtrl::MenuItem>& menu) {
        std::vector<std::string> out;
        for (const auto& item : menu) out.push_back(item.text);
        return out;
    };
    EXPECT_EQ(texts(g.ctrl.BuildContextMenu(0, 1)),
              (std::vector<std::string>{"Diff Text", "", "View all", "View diff", "", "Next diff\tCtrl+Down",
                                        "Prev diff\tCtrl+Up"}));
    g.ctrl.ShowMergeColumns();
    const auto menu = g.ctrl.BuildContextMenu(0, 2);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Take from the right", "Merge Text", "", "View all",
                                                      "View undecided", "", "Next diff\tCtrl+Down",
                                                      "Prev diff\tCtrl+Up", "", "All from left", "All from right"}));
    // Index 3 is "View all", after the two value commands and the first separator.
    EXPECT_TRUE(menu[3].checked);
    // OnTakeValue has no arguments: it works on the cell the last menu was built for, here row 0
    // and column 2, so the right value is taken.
    g.ctrl.OnTakeValue();
    EXPECT_EQ(g.node.getAttributeDecision(0), enumZVMergeSide::TakeRight);
}

TEST(AttrGridModel, StatusTextAndIconTooltips)
{
    Grid g(true);
    g.node.setRows({{"price", "1", "2", "0", kConflict, true}, {"name", "n", "n", "n"}}, true);
    g.ctrl.SetNode(&g.node);
    EXPECT_EQ(g.ctrl.StatusTextOfRow(0), "Attribute: price *** Item was modified on both sides");
    EXPECT_EQ(g.ctrl.StatusTextOfRow(1), "Attribute: name *** No difference");
    EXPECT_EQ(g.ctrl.StatusTextOfRow(-1), "");
    // Asking for the text of a row must not send it to the host's status line.
    EXPECT_EQ(g.host.status, "");
    std::string tip;
    g.ctrl.GetToolTipText(g.ctrl.GetRootItem(0), g.ctrl.DiffColumn(), 9, tip);
    EXPECT_EQ(tip, "Item was modified on both sides");
    // tip still holds the text of the call before, so this also checks that a column without icons
    // clears the string.
    g.ctrl.GetToolTipText(g.ctrl.GetRootItem(0), g.ctrl.NameColumn(), 9, tip);
    EXPECT_EQ(tip, "");
}

TEST(AttrGridModel, HeaderTooltipFallsBackToAnAncestor)
{
    RecordingHost host;
    AttrTestNode parent(nullptr, true, true);
    // The child is handed over by unique_ptr, so the returned pointer is a plain view of it and
    // must not be used once parent is gone.
    auto* child = static_cast<AttrTestNode*>(
        IZVTreeNode::attachToParent(std::make_unique<AttrTestNode>(&parent, false, true), parent));
    host.leftFiles[&parent] = "Pkg.zvu";
    host.rightFiles[child] = "Cls.zvu";
    child->setRows({{"name", "", "C"}}, false);
    CZVCtrl ctrl(host);
    ctrl.InsertColumns();
    ctrl.SetNode(child);
    // The child has no left element, which gives the first line, yet the file comes from its
    // parent. When no ancestor has a file either, the "Left" line goes too.
    EXPECT_EQ(ctrl.HeaderToolTip(ctrl.LeftColumn()), "No object\nLeft\nPkg.zvu");
    EXPECT_EQ(ctrl.HeaderToolTip(ctrl.RightColumn()), "Right\nCls.zvu");
    host.leftFiles.clear();
    EXPECT_EQ(ctrl.HeaderToolTip(ctrl.LeftColumn()), "No object");
}

TEST(AttrGridModel, IconTables)
{
    using K = enumZVDiffKind;
    EXPECT_EQ(ZVAttrGridIcons::differenceIcon(SZVModification(K::Conflict)), 9);
    EXPECT_EQ(ZVAttrGridIcons::differenceIcon(SZVModification(K::ModifiedBothNoConflictMixed)), 6);
    EXPECT_EQ(ZVAttrGridIcons::differenceIcon(SZVModification(K::Modified, 1)), 5);
    EXPECT_EQ(ZVAttrGridIcons::differenceIcon(SZVModification(K::DeletedAndModified, 0)), 7);
    // -1 means that no icon is drawn: an addition on one side has none.
    EXPECT_EQ(ZVAttrGridIcons::differenceIcon(SZVModification(K::Added, 0)), -1);
    EXPECT_EQ(ZVAttrGridIcons::decisionIcon(false, enumZVMergeSide::TakeLeft, true), 11);
    EXPECT_EQ(ZVAttrGridIcons::decisionIcon(false, enumZVMergeSide::MergedAutomatically, false), 19);
    // An undecided row with the first argument set gets 20, the same icon a manual merge has in
    // the double click test.
    EXPECT_EQ(ZVAttrGridIcons::decisionIcon(true, enumZVMergeSide::None, false), 20);
    EXPECT_EQ(ZVAttrGridIcons::iconText(21), "Item contains nested differences");
    EXPECT_EQ(ZVAttrGridIcons::iconText(22), "");
}

} // namespace
