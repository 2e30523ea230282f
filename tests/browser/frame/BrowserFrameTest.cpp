// The shop example's three models opened by the application into its real child frame, offscreen:
// the splitter with the browser and the attribute pane, rows selected and their attributes shown,
// Start merge, a value taken in the pane, forwarded commands, Browse from here, and a screenshot
// of the frame checked by pixel.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/browser/CDBChildFrame.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVCtrlView.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/grid/SuperGridColour.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/res/ZVBrowserPictures.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/ThreeWayParams.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/browser/frame/BrowserFrameFixture.h"

namespace {

TEST_F(BrowserFrame, TheFrameSplitsIntoTheBrowserAndThePane)
{
    QSplitter* splitter = child->GetSplitter();
    ASSERT_TRUE(splitter);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), view);
    EXPECT_EQ(splitter->widget(1), child->GetAttributePane());
    EXPECT_EQ(view->width(), CDBChildFrame::kBrowserWidth);
    EXPECT_EQ(child->GetActiveView(), view);
    // The tab shows the root's label; the root row is selected and its attributes shown.
    ASSERT_TRUE(view->GetRootNode());
    EXPECT_EQ(child->windowTitle().toStdString(), view->GetRootNode()->getLabel());
    ASSERT_TRUE(attributeDialog());
    EXPECT_EQ(attributeDialog()->Ctrl()->GetNode(), view->GetRootNode());
    // The hidden main view is another view of the same document.
    EXPECT_NE(CBrowserDoc::GetMainBrowserView(false), view);
}

TEST_F(BrowserFrame, SelectedRowsShowTheirAttributesAndLinksTheEmptyDialog)
{
    selectPrice();
    CZVDialog* dialog = attributeDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Ctrl()->GetNode(), view->GetSelectedRow()->getTreeNode());
    const int initial = attributeRow(*dialog->Ctrl(), "initialValue");
    ASSERT_GE(initial, 0);
    const CSuperGridItemInfo* cells = dialog->Ctrl()->GetRootItem(initial)->GetInfo();
    EXPECT_EQ(cells->GetSubItem(dialog->Ctrl()->LeftColumn()), "100");
    EXPECT_EQ(cells->GetSubItem(dialog->Ctrl()->RightColumn()), "999");

    // The price's type reference: a link row, which shows the empty dialog.
    CSuperGridTreeItem* price = grid().GetSelectedItem();
    CDBTreeCtrlWrapper::GetRow(price)->populate();
    grid().Expand(price);
    CSuperGridTreeItem* link = nullptr;
    for (int i = 0; i < price->GetChildCount(); ++i)
        if (dynamic_cast<IBrLinkNode*>(CDBTreeCtrlWrapper::GetRow(price->GetChild(i)))) link = price->GetChild(i);
    ASSERT_TRUE(link);
    grid().SelectTreeItem(link);
    EXPECT_TRUE(dynamic_cast<CDBNullDialog*>(child->GetAttributePane()->GetCurrentDialog()));
    // Back on the price: the same attribute dialog again.
    grid().SelectTreeItem(price);
    EXPECT_EQ(attributeDialog(), dialog);

    // A read-only grid of its own under key 1: never the merge columns.
    startMerge();
    grid().SelectTreeItem(price);
    ASSERT_GE(dialog->Ctrl()->MergedColumn(), 0);
    CDBTreeCtrlWrapper::GetRow(price)->showAttributesWithoutMerge(true);
    CZVDialog* readOnly = attributeDialog();
    ASSERT_TRUE(readOnly);
    EXPECT_NE(readOnly, dialog);
    EXPECT_EQ(readOnly->Ctrl()->MergedColumn(), -1);
    EXPECT_EQ(child->GetAttributePane()->CachedDialogs(), 3u);
}

TEST_F(BrowserFrame, AfterStartMergeThePaneTakesAValueAndTheShotShowsIt)
{
    startMerge();
    selectPrice();
    CSuperGridTreeItem* price = grid().GetSelectedItem();
    // Clicked again from its parent: the pane shows the price with no attribute selected.
    grid().SelectTreeItem(price->GetParent());
    grid().SelectTreeItem(price);
    CZVDialog* dialog = attributeDialog();
    ASSERT_TRUE(dialog);
    CZVCtrl& ctrl = *dialog->Ctrl();
    ASSERT_GE(ctrl.MergedColumn(), 0);
    ASSERT_GE(ctrl.DecisionColumn(), 0);
    const int initial = attributeRow(ctrl, "initialValue");
    ASSERT_GE(initial, 0);
    // The browser's columns: "Diff", "Merge", name.
    QHeaderView* header = view->Tree()->header();
    ASSERT_EQ(header->count(), 3);
    EXPECT_EQ(grid().GetColumnHeading(header->logicalIndex(0)), "Diff");
    EXPECT_EQ(grid().GetColumnHeading(header->logicalIndex(1)), "Merge");

    QTest::qWait(20);
    const QImage shot = child->grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(ZV_SHOT_DIR "/browser_frame_price.png")));
    CZVCtrlView& attrView = *dialog->View();
    CSuperGridTreeItem* pendingRow = ctrl.GetRootItem(initial);
    const auto count = [&](const QRect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += shot.pixel(x, y) == colour;
        return n;
    };
    // The pending attribute's text in RGB 150, 0, 0.
    const QRgb pending = FromColourRef(CZVCtrl::kPendingTextColour).rgb();
    EXPECT_GT(count(inFrame(attrView, pendingRow, ctrl.LeftColumn()), pending), 5);
    EXPECT_EQ(count(inFrame(attrView, ctrl.GetRootItem(attributeRow(ctrl, "name")), ctrl.LeftColumn()), pending), 0);
    // Its "Diff" cell: the blend colour around the conflict icon of the state strip.
    const QRect diff = inFrame(attrView, pendingRow, ctrl.DiffColumn());
    EXPECT_EQ(shot.pixel(diff.left() + 1, diff.top() + 1), FromColourRef(ctrl.BlendColour()).rgb());
    EXPECT_GT(count(diff, ZVStateIconColour(ZVBrowserIcon::ModifiedBoth).rgb()), 20);
    // The browser's price row, selected: the highlight in its name cell.
    const QRect name = inFrame(*view->Tree(), price, 0);
    EXPECT_EQ(shot.pixelColor(name.right() - 4, name.center().y()), view->Tree()->SelectionBackground());

    // A double click on the left value takes it: decision 1, one merge-log line, decision icon 15.
    QTest::mouseDClick(attrView.viewport(), Qt::LeftButton, {},
                       attrView.CellRect(pendingRow, ctrl.LeftColumn()).center());
    IZVTreeNode* node = view->GetSelectedRow()->getTreeNode();
    // The attribute was the node's only pending one: its decision became the node's.
    EXPECT_TRUE(node->isResolved());
    EXPECT_EQ(node->getMergeDecision(), enumZVMergeSide::TakeLeft);
    EXPECT_EQ(log, std::vector<std::string>{"price.initialValue left"});
    pendingRow = ctrl.GetRootItem(attributeRow(ctrl, "initialValue"));
    EXPECT_EQ(pendingRow->GetInfo()->GetCellImage(ctrl.DecisionColumn() - 1), ZVBrowserIcon::ManualIncludedLeft);
}

TEST_F(BrowserFrame, TheFrameForwardsFilterCommandsAndTheGridExplainsRowsInTheStatusBar)
{
    child->SendMessage(WM_COMMAND, ID_ZV_VIEW_DIFF);
    EXPECT_EQ(view->Model().GetSelector()->filterNumber(), ZVBrowserFilter::Differences)
        << ::testing::PrintToString(s_presenter.messages);
    CCmdUI ui(ID_ZV_VIEW_DIFF);
    ASSERT_TRUE(child->OnCmdMsg(ID_ZV_VIEW_DIFF, FxCmd::Update, &ui));
    EXPECT_EQ(ui.GetCheck(), 1);
    child->SendMessage(WM_COMMAND, ID_ZV_VIEW_ALL);
    EXPECT_EQ(view->Model().GetSelector()->filterNumber(), ZVBrowserFilter::All);

    CSuperGridTreeItem* root = grid().GetRootItem(0);
    QTest::mouseMove(view->Tree()->viewport(), view->Tree()->CellRect(root, 0).center());
    const std::string status = main().GetStatusPane(0)->text().toStdString();
    EXPECT_EQ(status.rfind(view->GetRootNode()->getLabel(), 0), 0u) << status;
}

TEST_F(BrowserFrame, BrowseFromHereAfterStartMergeOpensAFrameRootedAtTheRowWithTheMergeColumn)
{
    startMerge();
    selectPrice();
    CSuperGridTreeItem* product = grid().GetSelectedItem()->GetParent();
    grid().SelectTreeItem(product);
    IZVTreeNode* productNode = view->GetSelectedRow()->getTreeNode();
    const std::size_t frames = doc->GetFrames().size();
    view->SendMessage(WM_COMMAND, ID_ZV_BROWSE_FROM_HERE);
    ASSERT_EQ(doc->GetFrames().size(), frames + 1);
    auto* second = dynamic_cast<CDBChildFrame*>(main().MDIGetActive());
    ASSERT_TRUE(second);
    ASSERT_NE(second, child);
    CDBrowserView* other = second->GetBrowserView();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetRootNode(), productNode);
    EXPECT_EQ(other->Model().Grid().GetColumnCount(), 3);
    EXPECT_EQ(second->windowTitle().toStdString().rfind(productNode->getLabel(), 0), 0u);
    ASSERT_TRUE(dynamic_cast<CZVDialog*>(second->GetAttributePane()->GetCurrentDialog()));
    EXPECT_GE(dynamic_cast<CZVDialog*>(second->GetAttributePane()->GetCurrentDialog())->Ctrl()->MergedColumn(), 0);
}

} // namespace
