// The difference-tree grid's columns, their order and widths, and its menu and double-click entry points.
#include "tests/browser/rows/BrowserRowsFixture.h"

namespace {
// Follows the display order, not the column index. The name column has index 0 but is shown last
// in a base-aware grid.
std::vector<std::string> headings(CDBTreeCtrlWrapper& grid)
{
    std::vector<std::string> out;
    for (int column : grid.GetDisplayOrder()) out.push_back(grid.GetColumnHeading(column));
    return out;
}

TEST_F(BrowserRowsTest, BaseAwareColumnsReadDiffMergeNameAfterStartMergeAndKeepItOverARebuild)
{
    open(shopModel, true);
    grid().OnSize(400);
    view->RebuildTree();
    EXPECT_EQ(headings(grid()), (std::vector<std::string>{"Diff", rowOf(grid().GetRootItem(0))->getTreeNode()->getLabel()}));
    comparison->manager().startMerge(true);
    view->OnMergeStarted();
    const std::string name = grid().GetColumnHeading(0);
    EXPECT_EQ(headings(grid()), (std::vector<std::string>{"Diff", "Merge", name}));
    EXPECT_EQ(grid().GetColumnWidth(1), 23);
    EXPECT_EQ(grid().GetColumnWidth(2), 23);
    // The name column gets what is left: 400 less 23 for Diff, 23 for Merge and 1 pixel, so 353.
    EXPECT_EQ(grid().GetColumnWidth(0), 400 - 23 - 1 - 23);
    // A filter change rebuilds the rows; the Merge column must survive it without another
    // OnMergeStarted().
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_EQ(headings(grid()), (std::vector<std::string>{"Diff", "Merge", name}));
    unsigned colour = 0;
    EXPECT_TRUE(grid().GetColumnBackground(1, colour));
}

TEST_F(BrowserRowsTest, ATwoWayGridHasOnlyTheNameColumnAndStartMergeAddsNone)
{
    open(shopModel, false);
    comparison->manager().startMerge(true);
    view->OnMergeStarted();
    EXPECT_EQ(grid().GetColumnCount(), 1);
}

TEST_F(BrowserRowsTest, TheNameColumnFillsTheWidthButNeverBelow51Pixels)
{
    open(shopModel, true);
    view->RebuildTree();
    // OnSize() returns the new name column width, or -1 when there is nothing to change. With the
    // Diff column alone, 300 gives 276.
    EXPECT_EQ(grid().OnSize(300), 300 - 1 - 23);
    grid().SetNameColumnWidth(276);
    EXPECT_EQ(grid().OnSize(300), -1);   // unchanged
    EXPECT_EQ(grid().OnSize(60), -1);    // 36 pixels: too narrow
    // 75 - 1 - 23 is exactly 51, so the lower limit itself is still accepted.
    EXPECT_EQ(grid().OnSize(75), 51);
}

TEST_F(BrowserRowsTest, ARightClickOnARowShowsItsMenuAndOnNothingShowsNone)
{
    open(shopModel, true);
    grid().OnContextMenu(nullptr, 5, 5);
    EXPECT_TRUE(host.menus.empty());
    CSuperGridTreeItem* order = itemAt("Shop/Order");
    // The right click must also select the row, because the menu's commands act on the selection.
    grid().OnContextMenu(order, 5, 5);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(grid().GetSelectedItem(), order);
    EXPECT_NE(host.find(ID_ZV_BROWSE_FROM_HERE), nullptr);
}
} // namespace
