// Decisions taken after Start merge on the shop example, as a user takes them (a value double-clicked
// in the attribute grid, Exclude from Merge on a row): the row's icons, its parents, the grid's merged
// values and the status line follow at once.
#include <gtest/gtest.h>

#include <QLabel>

#include <iostream>

#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

// The row's decision icon as the grid paints it (a painted row is refilled first when stale).
int decisionIconOf(IBrNode* row)
{
    if (row) row->refreshIfStale();
    return row && row->getItem() ? row->getItem()->GetInfo()->GetCellImage(1) : -2;
}

TEST_F(ShopProgram, ADecisionInTheGridShowsAtOnceInTheRowItsParentAndTheStatusLine)
{
    startMerge();
    IBrNode* price = selectRow("price");
    ASSERT_TRUE(price);
    QTest::qWait(20);
    EXPECT_EQ(decisionIconOf(price), ZVBrowserIcon::Undecided);
    CZVCtrl& ctrl = *attributeDialog()->Ctrl();
    CZVCtrlView& attrView = *attributeDialog()->View();
    CSuperGridTreeItem* initial = ctrl.GetRootItem(attributeRow(ctrl, "initialValue"));
    QTest::mouseDClick(attrView.viewport(), Qt::LeftButton, {}, attrView.CellRect(initial, ctrl.LeftColumn()).center());
    QTest::qWait(20);
    // The browser's row: taken from the left by the user.
    EXPECT_EQ(decisionIconOf(price), ZVBrowserIcon::ManualIncludedLeft);
    QTest::mouseMove(view->Tree()->viewport(), view->Tree()->CellRect(price->getItem(), 0).center());
    const std::string status = main().GetStatusPane(0)->text().toStdString();
    EXPECT_EQ(status.find("still undecided"), std::string::npos) << status;
    EXPECT_NE(status.find(ZVBrowserIcon::text(ZVBrowserIcon::ManualIncludedLeft)), std::string::npos) << status;
    // Its parent: what is left to decide there is its own description.
    IBrNode* product = price->getParentNode();
    ASSERT_TRUE(product);
    EXPECT_EQ(decisionIconOf(product), ZVBrowserIcon::Undecided);
    // Its own attributes taken from the left in its grid, and its other changed child by Ctrl+L.
    grid().SelectTreeItem(product->getItem());
    attributeDialog()->Ctrl()->OnCommand(CZVCtrl::ID_ALL_FROM_LEFT);
    IBrNode* article = selectRow("articleNumber");
    ASSERT_TRUE(article);
    command(ID_ZV_TAKE_FROM_LEFT);
    QTest::qWait(20);
    EXPECT_EQ(decisionIconOf(article), ZVBrowserIcon::ManualIncludedLeft);
    grid().SelectTreeItem(product->getItem());
    CZVCtrl& own = *attributeDialog()->Ctrl();
    for (int r = 0; r < own.RowCount(); ++r) EXPECT_FALSE(own.IsRowPending(r)) << own.GetRootItem(r)->GetInfo()->GetItemText();
    EXPECT_TRUE(product->getTreeNode()->isResolved());
    EXPECT_NE(decisionIconOf(product), ZVBrowserIcon::Undecided);
}

TEST_F(ShopProgram, AnExcludedElementHasNoMergedValues)
{
    startMerge();
    IBrNode* code = selectRow("discountCode");
    ASSERT_TRUE(code);
    CZVCtrl* ctrl = attributeDialog()->Ctrl();
    ASSERT_GE(ctrl->MergedColumn(), 0);
    // The merged value of the name, as the grid shows it now.
    const auto merged = [&] {
        CZVCtrl& grid = *attributeDialog()->Ctrl();
        const int row = attributeRow(grid, "name");
        return row < 0 ? std::string("<absent>") : grid.GetRootItem(row)->GetInfo()->GetSubItem(grid.MergedColumn());
    };
    EXPECT_EQ(merged(), "discountCode");
    command(ID_ZV_EXCLUDE_FROM_MERGE);
    EXPECT_EQ(decisionIconOf(code), ZVBrowserIcon::ManualExcludedLeft);
    EXPECT_EQ(merged(), "");
    command(ID_ZV_INCLUDE_IN_MERGE);
    EXPECT_EQ(merged(), "discountCode");
}

} // namespace

namespace {

TEST_F(ShopProgram, MergeGraphicallyShowsTheDiagramAndItsLifelinesMergedAtOnce)
{
    startMerge();
    IBrNode* checkout = selectRow("Checkout");
    ASSERT_TRUE(checkout);
    // The lifeline's role, one of the diagram's rows.
    const auto roleOf = [](IBrNode* diagram) -> IBrNode* {
        diagram->populate();
        for (const auto& c : diagram->getChildren())
            if (c->getTreeNode() && c->getTreeNode()->getName() == "buyer" && !c->getTreeNode()->isLinkNode())
                return c.get();
        return nullptr;
    };
    IBrNode* buyer = roleOf(checkout);
    ASSERT_TRUE(buyer) << dump(checkout);
    QTest::qWait(20);
    EXPECT_EQ(decisionIconOf(buyer), ZVBrowserIcon::Undecided);
    grid().SelectTreeItem(checkout->getItem());
    view->SendMessage(WM_COMMAND, ID_ZV_MERGE_GRAPHICALLY);
    QTest::qWait(50);
    // The rows of this browser, refilled without a click: the diagram and its lifeline merged.
    checkout = findRow("Checkout");
    ASSERT_TRUE(checkout);
    buyer = roleOf(checkout);
    ASSERT_TRUE(buyer);
    QTest::qWait(20);
    EXPECT_EQ(decisionIconOf(checkout), ZVBrowserIcon::MergedManually) << ::testing::PrintToString(s_presenter.messages);
    const int lifeline = decisionIconOf(buyer);
    EXPECT_TRUE(lifeline == ZVBrowserIcon::MergedManually || lifeline == ZVBrowserIcon::MergedAutomatically) << lifeline;
}

} // namespace
