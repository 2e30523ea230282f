// The shop example's three models after Start merge, through the real grid window, offscreen:
// navigation, a decision by key, a filter, the columns, a row's menu, a link's jump, and a
// screenshot checked by pixel.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>

#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "tests/browser/rows/RecordingReportWriter.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/res/ZVBrowserPictures.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "tests/browser/grid/GridTestApp.h"
#include "tests/browser/view/ShopComparison.h"
#include "tests/engine/common/ZVTestProfile.h"

namespace {
// Each test gets a freshly opened shop comparison behind a real tree widget, with the merge
// already started. Commands enter the view model through OnCommand, sent by a test directly or by
// the tree's menu sink. The outcome is read back from the grid's items, from the recorded report
// calls and from pixels of the grabbed frame. SetUp wires the parts in dependency order, and
// TearDown undoes the global registrations as well as the objects.
class ShopBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerGraphicsMetaclasses();
        registerElementKindNodes();
        silenceTheNotifyUser();
        // The global instance points at a fixture member, so TearDown has to clear it before the
        // fixture is destroyed.
        CZVReportWriter::SetInstance(&writer);
        manager = openShopComparison(ZV_SHOP_DIR);

        view = std::make_unique<CDBrowserViewModel>();
        frame = std::make_unique<QSplitter>();
        // The splitter is the Qt parent and owns the tree. The raw pointer therefore dangles once
        // frame is reset and must not be deleted here.
        tree = new CDBTreeView(*view, frame.get());
        // TreeHost drops menu requests while its tree is null, so the tree is set before the view
        // model learns of the host.
        host.tree = tree;
        view->SetHost(&host);
        frame->addWidget(tree);
        frame->addWidget(new QWidget(frame.get()));   // the attribute pane
        icons = GetQuillaneIconsList(true);
        states = ZVMakeStateImageList(false);
        // The tree gets bare pointers to the image lists. The fixture keeps owning them, and they
        // outlive the tree because TearDown destroys the frame first.
        tree->SetImageList(icons.get(), CSuperGridView::LVSIL_SMALL);
        tree->SetImageList(states.get(), CSuperGridView::LVSIL_STATE);
        tree->SetMenuCommandSink([this](unsigned id) { view->OnCommand(id); });
        frame->resize(520, 360);
        // The two panes add up to the 520 of the resize above, which keeps the geometry fixed for
        // the pixel checks.
        frame->setSizes({250, 270});
        frame->show();
        (void)QTest::qWaitForWindowExposed(frame.get());
        // The view is first filled for the plain comparison and told of the merge after the
        // manager has started it, so the tests run on a window that went through that switch.
        view->OnInitialUpdate();
        manager->startMerge(false);
        view->OnMergeStarted();
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // The tree refers to the view model, so the frame goes first. The global manager pointer
        // is cleared while the manager still exists, so it never points at a destroyed one.
        frame.reset();
        view.reset();
        CZeltaVineManager::setGlobal(nullptr);
        manager.reset();
        CZVReportWriter::SetInstance(nullptr);
        qlResetNotifyForTests();
    }

    CDBTreeCtrlWrapper& grid() { return view->Grid(); }
    std::string selectedName()
    {
        // No selection, or a row without a tree node, gives an empty name, so a failed navigation
        // shows up as a failed comparison and not as a crash.
        IBrNode* row = view->GetSelectedRow();
        return row && row->getTreeNode() ? row->getTreeNode()->getName() : std::string();
    }
    std::string parentName(CSuperGridTreeItem* item)
    {
        IBrNode* row = CDBTreeCtrlWrapper::GetRow(item ? item->GetParent() : nullptr);
        return row ? row->getTreeNode()->getName() : std::string();
    }
    QImage shot(const char* name)
    {
        // The wait runs the event loop so that pending repaints are done before the grab. Callers
        // index the image with widget coordinates, which assumes one image pixel per widget unit.
        QTest::qWait(20);
        QImage image = frame->grab().toImage();
        image.save(gridtest::shotPath(QString::fromLatin1(name)));
        return image;
    }
    // A cell's rectangle in the frame's coordinates.
    QRect cellInFrame(CSuperGridTreeItem* item, int column)
    {
        // CellRect answers in viewport coordinates. Mapping moves the corner and leaves the size
        // as it is.
        const QRect cell = tree->CellRect(item, column);
        return QRect(tree->viewport()->mapTo(frame.get(), cell.topLeft()), cell.size());
    }

    ZVTestProfile profile{"shop"};
    TreeHost host;
    RecordingReportWriter writer;
    std::unique_ptr<CZeltaVineGUIManager> manager;
    std::unique_ptr<CDBrowserViewModel> view;
    std::unique_ptr<QSplitter> frame;
    CDBTreeView* tree = nullptr;
    std::unique_ptr<CSuperGridImageList> icons;
    std::unique_ptr<CSuperGridImageList> states;
};

TEST_F(ShopBrowserTest, NextConflictFromTheRootSelectsThePriceAndTheShotShowsIt)
{
    // The search goes on from the selection, so the root is selected first to make the price the
    // next conflict.
    grid().SelectTreeItem(grid().GetRootItem(0));
    view->OnCommand(ID_ZV_NEXT_CONFLICT);
    CSuperGridTreeItem* price = grid().GetSelectedItem();
    ASSERT_EQ(selectedName(), "price");
    EXPECT_EQ(parentName(price), "Product");
    // Cell images are numbered apart from the columns: image 0 is the one found below in column 1.
    EXPECT_EQ(grid().ShownInfo(price)->GetCellImage(0), ZVBrowserIcon::ModifiedBoth);
    EXPECT_EQ(grid().ShownInfo(price)->GetCellImage(1), ZVBrowserIcon::Undecided);

    const QImage selectedShot = shot("browser_shop_price.png");
    const QRect diff = cellInFrame(price, 1);
    const QColor highlight = tree->SelectionBackground();
    const QColor red = ZVStateIconColour(ZVBrowserIcon::ModifiedBoth);
    // CellImageRect is in viewport coordinates too, so it is shifted by the distance between the
    // cell's two positions. A cell at (10, 40) that maps to (12, 64) moves the icon by (2, 24).
    const QRect icon = tree->CellImageRect(tree->CellRect(price, 1)).translated(diff.topLeft() - tree->CellRect(price, 1).topLeft());
    // Selected: the icon blends half with the highlight, the row shows the highlight around it.
    const QColor blended = selectedShot.pixelColor(icon.topLeft() + QPoint(8, 8));
    // With an icon red of 255 and a highlight red of 55 the blend is 155. The tolerance of 3
    // absorbs rounding in the painter.
    EXPECT_NEAR(blended.red(), (red.red() + highlight.red()) / 2, 3);
    EXPECT_NEAR(blended.blue(), (red.blue() + highlight.blue()) / 2, 3);
    EXPECT_EQ(selectedShot.pixelColor(cellInFrame(price, 0).center() + QPoint(60, 0)), highlight);

    // Not selected: the conflict icon's own colour on the column's blend of button face and window.
    grid().SelectTreeItem(price->GetParent());
    // The rectangles measured for the first shot are used again, which holds as long as selecting
    // the parent does not scroll the rows.
    const QImage plainShot = shot("browser_shop_price_unselected.png");
    EXPECT_EQ(plainShot.pixelColor(icon.topLeft() + QPoint(8, 8)), red);
    unsigned background = 0;
    ASSERT_TRUE(grid().GetColumnBackground(1, background));
    // The background has red in its low byte, while QRgb has blue there: 0xC8D0D4 means red 0xD4,
    // green 0xD0, blue 0xC8. The masks drop the alpha byte, and the sample lies one pixel inside
    // the cell's corner.
    EXPECT_EQ(plainShot.pixelColor(diff.left() + 1, diff.top() + 1).rgb() & 0xFFFFFF,
              (QColor(int(background & 0xFF), int((background >> 8) & 0xFF), int(background >> 16)).rgb() & 0xFFFFFF));
}

TEST_F(ShopBrowserTest, CtrlLTakesTheLeftPriceAndLogsOneLine)
{
    grid().SelectTreeItem(grid().GetRootItem(0));
    view->OnCommand(ID_ZV_NEXT_CONFLICT);
    CSuperGridTreeItem* price = grid().GetSelectedItem();
    ASSERT_EQ(selectedName(), "price");
    tree->setFocus();
    // The decision goes in as a key press and not through OnCommand, so the tree's own key
    // handling is covered too.
    QTest::keyClick(tree, Qt::Key_L, Qt::ControlModifier);
    // The writer has been installed since before the merge began, so a count of one also shows
    // that starting and navigating logged nothing. It must hold before the first call is indexed.
    ASSERT_EQ(writer.calls().size(), 1u);
    EXPECT_EQ(writer.calls()[0].entry, RecordingReportWriter::Entry::TakeFromSide);
    EXPECT_TRUE(writer.calls()[0].flag);
    EXPECT_EQ(grid().ShownInfo(price)->GetCellImage(1), ZVBrowserIcon::ManualIncludedLeft);
}

TEST_F(ShopBrowserTest, ViewConflictsShowsOnlyThePathToThePriceAndTheColumnsReadDiffMergeName)
{
    view->OnCommand(ID_ZV_VIEW_CONFLICTS);
    // The rows left are the paths to the two conflicts: the price and the order's statechart
    // (its node kind is compared generically for now).
    std::vector<std::string> leaves;
    std::vector<std::pair<CSuperGridTreeItem*, std::string>> pending{{grid().GetRootItem(0), ""}};
    while (!pending.empty()) {
        // The pair is copied, because pop_back destroys the element a reference would point to.
        auto [item, path] = pending.back();
        pending.pop_back();
        const std::string here = path + "/" + CDBTreeCtrlWrapper::GetRow(item)->getTreeNode()->getName();
        // A row without children in the grid ends a path. The root starts with an empty path,
        // giving "/Shop", then "/Shop/Catalog" for a child.
        if (item->GetChildCount() == 0) leaves.push_back(here);
        for (int i = 0; i < item->GetChildCount(); ++i) pending.push_back({item->GetChild(i), here});
    }
    // The stack visits the last child first, so the leaves are sorted to compare independently of
    // the walk.
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (std::vector<std::string>{"/Shop/Catalog/Product/price", "/Shop/Orders/Order/OrderStates"}));

    QHeaderView* header = tree->header();
    ASSERT_EQ(header->count(), 3);
    std::vector<std::string> shown;
    // Columns are read in the order the user sees them. The name is logical column 0 but is
    // expected at visual position 2.
    for (int visual = 0; visual < 3; ++visual) shown.push_back(grid().GetColumnHeading(header->logicalIndex(visual)));
    EXPECT_EQ(shown[0], "Diff");
    EXPECT_EQ(shown[1], "Merge");
    EXPECT_EQ(shown[2], grid().GetColumnHeading(0));
    shot("browser_shop_conflicts.png");
}

TEST_F(ShopBrowserTest, RightClickGivesTheRowsMenuAndDoubleClickOnALinkSelectsItsTarget)
{
    grid().SelectTreeItem(grid().GetRootItem(0));
    view->OnCommand(ID_ZV_NEXT_CONFLICT);
    CSuperGridTreeItem* price = grid().GetSelectedItem();
    ASSERT_EQ(selectedName(), "price");
    const QRect cell = tree->CellRect(price, 0);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
    // sendEvent returns after the event was handled, so the menu can be examined right away.
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    ASSERT_NE(tree->LastMenu(), nullptr);
    QStringList texts;
    // The key text shows in the shortcut column.
    for (QAction* action : tree->LastMenu()->actions())
        if (!action->isSeparator())
            texts << action->text() + (action->shortcut().isEmpty() ? QString() : "\t" + action->shortcut().toString());
    EXPECT_TRUE(texts.contains(QStringLiteral("Take from Left\tCtrl+L"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Browse from Here")));
    // An open popup takes the mouse input in Qt, so it is closed before the double click.
    tree->LastMenu()->hide();

    // The price's type reference.
    CDBTreeCtrlWrapper::GetRow(price)->populate();
    grid().Expand(price);
    CSuperGridTreeItem* link = nullptr;
    // The link is recognised by the type of its row and not by its position among the price's
    // children.
    for (int i = 0; i < price->GetChildCount(); ++i)
        if (dynamic_cast<IBrLinkNode*>(CDBTreeCtrlWrapper::GetRow(price->GetChild(i)))) link = price->GetChild(i);
    ASSERT_NE(link, nullptr);
    grid().SelectTreeItem(link);
    // Selecting may scroll or repaint, so the events are processed before the cell is measured for
    // the click.
    QTest::qWait(10);
    const QPoint at = tree->CellRect(link, 0).center();
    // The expected target is taken from the link before the click. The cast relies on a link row
    // standing for a link node.
    IZVTreeNode* target = static_cast<IZVLinkNode*>(CDBTreeCtrlWrapper::GetRow(link)->getTreeNode())->getTargetNode();
    ASSERT_NE(target, nullptr);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_NE(view->GetSelectedRow(), nullptr);
    // Nodes are compared by identity, so another element of the same name would not pass.
    EXPECT_EQ(view->GetSelectedRow()->getTreeNode(), target);
    EXPECT_EQ(parentName(grid().GetSelectedItem()), "Types");
}
} // namespace
