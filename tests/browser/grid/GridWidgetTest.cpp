// The tree grid's window: mouse, keys, selection notice, hover tips, and its model kept in step.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMouseEvent>

#include "gemdi/browser/grid/CSuperGridModel.h"
#include "gemdi/browser/grid/CSuperGridToolTip.h"
#include "gemdi/browser/grid/SuperGridIds.h"
#include "tests/browser/grid/GridWindow.h"

using gridtest::GridWindow;

namespace {

// The tree most tests here start from: root with children a and b, and a1 under a. The pointers
// are borrowed from the grid, and root starts collapsed.
struct SmallTree : GridWindow {
    CSuperGridTreeItem* root;
    CSuperGridTreeItem* a;
    CSuperGridTreeItem* a1;
    CSuperGridTreeItem* b;
    SmallTree()
    {
        root = add(nullptr, "root");
        a = add(root, "a");
        a1 = add(a, "a1");
        b = add(root, "b");
        // a1 and b are marked as having no children, so they count as leaves and not as items
        // still to be filled.
        a1->SetHasChildrenMarker(-1);
        b->SetHasChildrenMarker(-1);
    }
};

TEST(GridWidget, AClickOnTheExpanderExpandsAndAsksTheOwnerOnce)
{
    SmallTree w;
    // The root row does not move when it opens, so the same box serves for both clicks.
    const QRect box = w.view->ExpanderRect(w.cell(w.root, 0), 1);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(w.root->IsCollapsed());
    EXPECT_EQ(w.grid.expanding, 1);
    EXPECT_EQ(w.view->Model()->rowCount(w.view->IndexOf(w.root)), 2);
    EXPECT_TRUE(w.view->isExpanded(w.view->IndexOf(w.root)));
    EXPECT_TRUE(w.cell(w.b, 0).isValid());
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(w.root->IsCollapsed());
    // A row that is no longer shown has no rectangle, so its cell is invalid.
    EXPECT_FALSE(w.cell(w.a, 0).isValid());
    // Closing does not ask the expansion hook, so the count stays at 1.
    EXPECT_EQ(w.grid.expanding, 1);
}

TEST(GridWidget, TheViewsOwnExpansionGoesThroughTheGrid)
{
    SmallTree w;
    // This starts from the view's side, as Qt's own code would. The grid must still be asked, and
    // both must agree afterwards once pending events have run.
    w.view->expand(w.view->IndexOf(w.root));
    QApplication::processEvents();
    EXPECT_FALSE(w.root->IsCollapsed());
    EXPECT_EQ(w.grid.expanding, 1);
    EXPECT_TRUE(w.view->isExpanded(w.view->IndexOf(w.root)));
    // Root is row 0 and a is row 1, so b starts two row heights down.
    EXPECT_EQ(w.view->visualRect(w.view->IndexOf(w.b)).top(), 2 * w.view->ItemHeight());
    // No item flag lets the view edit, drag or check a row.
    const Qt::ItemFlags flags = w.view->Model()->flags(w.view->IndexOf(w.a));
    EXPECT_EQ(flags, Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    EXPECT_FALSE(w.view->header()->sectionsMovable());
    w.grid.SetHeaderDragDrop(true);
    EXPECT_TRUE(w.view->header()->sectionsMovable());
}

TEST(GridWidget, ADoubleClickOnARowTogglesIt)
{
    SmallTree w;
    // The window system gives a press for each click and the double click after the second.
    auto doubleClick = [&](QPoint at) {
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(w.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, at);
    };
    // On the text, the presses just select and the double click toggles. If a press toggled too,
    // the row would not end up open.
    doubleClick(w.textPoint(w.root));
    EXPECT_EQ(w.grid.GetSelectedItem(), w.root);
    EXPECT_FALSE(w.root->IsCollapsed());
    doubleClick(w.textPoint(w.root));
    EXPECT_TRUE(w.root->IsCollapsed());
    EXPECT_EQ(w.grid.expanding, 1);
    // On the expander box: the two presses act, the double click adds nothing.
    doubleClick(w.view->ExpanderRect(w.cell(w.root, 0), 1).center());
    EXPECT_TRUE(w.root->IsCollapsed());
    // The first press on the box opens root, which takes the count from 1 to 2, and the second
    // closes it. A toggle by the double click as well would leave root open.
    EXPECT_EQ(w.grid.expanding, 2);
}

TEST(GridWidget, RightAndLeftFollowTheGridsActions)
{
    SmallTree w;
    w.grid.SelectTreeItem(w.root);
    QTest::keyClick(w.view.get(), Qt::Key_Right);   // collapsed: expands
    EXPECT_FALSE(w.root->IsCollapsed());
    EXPECT_EQ(w.grid.GetSelectedItem(), w.root);
    QTest::keyClick(w.view.get(), Qt::Key_Right);   // expanded: the row below
    EXPECT_EQ(w.grid.GetSelectedItem(), w.a);
    // The view's current index has to follow the grid's selection, or the next key would start
    // from the wrong row.
    EXPECT_EQ(w.view->currentIndex(), w.view->IndexOf(w.a));
    QTest::keyClick(w.view.get(), Qt::Key_Left);   // collapsed: its parent
    EXPECT_EQ(w.grid.GetSelectedItem(), w.root);
    QTest::keyClick(w.view.get(), Qt::Key_Left);   // expanded: collapses
    EXPECT_TRUE(w.root->IsCollapsed());
}

TEST(GridWidget, KeysOfTheOwnerAndNoRecursiveExpansion)
{
    SmallTree w;
    w.grid.SelectTreeItem(w.root);
    QTest::keyClick(w.view.get(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(w.view.get(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(w.view.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(w.view.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w.commands, (std::vector<unsigned>{ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF, ID_ZV_TAKE_FROM_RIGHT, ID_ZV_TAKE_FROM_LEFT}));
    // QTreeView by itself expands a whole subtree on the asterisk and one item on plus. Here both
    // leave root closed, and plus acts only with the keypad modifier.
    QTest::keyClick(w.view.get(), Qt::Key_Asterisk);
    QTest::keyClick(w.view.get(), Qt::Key_Plus);
    EXPECT_TRUE(w.root->IsCollapsed());
    QTest::keyClick(w.view.get(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(w.root->IsCollapsed());
    EXPECT_TRUE(w.a->IsCollapsed());   // one level only
    QTest::keyClick(w.view.get(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(w.root->IsCollapsed());
    QTest::keyClick(w.view.get(), Qt::Key_Escape);
    // Escape neither clears nor moves the selection.
    EXPECT_EQ(w.grid.GetSelectedItem(), w.root);
}

TEST(GridWidget, TheSelectionNoticeComesOncePerChange)
{
    SmallTree w;
    w.grid.Expand(w.root);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.textPoint(w.a));
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.textPoint(w.a));
    (void)w.shot();
    (void)w.shot();
    // The second click names the same item, and the two repaints must not report it again.
    EXPECT_EQ(w.notices, 1);
    QTest::keyClick(w.view.get(), Qt::Key_Down);
    // The item a is collapsed, so the row below it is b.
    EXPECT_EQ(w.grid.GetSelectedItem(), w.b);
    EXPECT_EQ(w.notices, 2);
    w.grid.SelectTreeItem(w.b);
    EXPECT_EQ(w.notices, 2);
    w.grid.SelectTreeItem(w.a1);
    // Opening a to reach a1 adds no notice of its own: one change, one notice.
    EXPECT_EQ(w.notices, 3);
    EXPECT_EQ(w.view->currentIndex(), w.view->IndexOf(w.a1));
}

TEST(GridWidget, NoHoverTimerWhileTheLeftButtonIsHeldOverTheHeader)
{
    SmallTree w;
    QWidget* head = w.view->header()->viewport();
    // The event is built by hand so that it can carry a held left button, with no button as the
    // cause of the move. The second event differs by having none held, and that is what starts the
    // timer.
    QMouseEvent held(QEvent::MouseMove, QPointF(30, 5), head->mapToGlobal(QPointF(30, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(head, &held);
    EXPECT_FALSE(w.view->IsHoverTimerActive());
    QMouseEvent free(QEvent::MouseMove, QPointF(32, 5), head->mapToGlobal(QPointF(32, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(head, &free);
    EXPECT_TRUE(w.view->IsHoverTimerActive());
    // The timer's tip is the owner's header text, below the pointer.
    CSuperGridToolTip::SetCursorSource([head] { return head->mapToGlobal(QPoint(32, 5)); });
    // The handler is called directly, so the test does not wait for the timer. It takes the
    // pointer position from the cursor source set just above.
    w.view->OnHoverTimer();
    EXPECT_TRUE(CSuperGridToolTip::Instance().IsVisible());
    EXPECT_EQ(CSuperGridToolTip::Instance().GetText(), QStringLiteral("header 0"));
    // The lambda holds a pointer to this window's header, so it must not stay set after the test.
    CSuperGridToolTip::SetCursorSource(nullptr);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.textPoint(w.root));
    EXPECT_FALSE(CSuperGridToolTip::Instance().IsVisible());
}

TEST(GridWidget, HoveringAnImageExplainsIt)
{
    GridWindow w;
    // The row has image 1 in column 1, and the tip text below names both numbers.
    CSuperGridTreeItem* row = w.add(nullptr, "row", 1);
    const QPoint over = w.view->CellImageRect(w.cell(row, 1)).center();
    QTest::mouseMove(w.viewport(), over);
    // The lambda refers to locals of this test, so the source is reset before they go out of
    // scope.
    CSuperGridToolTip::SetCursorSource([&] { return w.viewport()->mapToGlobal(over); });
    w.view->OnHoverTimer();
    CSuperGridToolTip& tip = CSuperGridToolTip::Instance();
    EXPECT_EQ(tip.GetText(), QStringLiteral("image 1 of column 1"));
    EXPECT_FALSE(tip.IsInPlace());
    CSuperGridToolTip::SetCursorSource(nullptr);
    tip.Hide();
}

TEST(GridWidget, HoveringATruncatedCellShowsTheFullTextOverIt)
{
    GridWindow w;
    const std::string full = "a value far too long for its narrow column\tand more";
    CSuperGridTreeItem* row = w.add(nullptr, "row", -1, -1, full);
    CSuperGridTreeItem* shortRow = w.add(nullptr, "short", -1, -1, "ok");
    (void)w.shot();
    ASSERT_TRUE(w.view->IsTruncated(row, 3));
    EXPECT_FALSE(w.view->IsTruncated(shortRow, 3));
    const QRect cell = w.cell(row, 3);
    // No handler is called here: the mouse move itself shows the tip over a truncated cell. The
    // hover timer stays off, and the guard timer watches the tip instead.
    QTest::mouseMove(w.viewport(), cell.center());
    CSuperGridToolTip& tip = CSuperGridToolTip::Instance();
    ASSERT_TRUE(tip.IsVisible());
    EXPECT_TRUE(tip.IsInPlace());
    // A tab in the cell text appears as a space in the tip.
    EXPECT_EQ(tip.GetText(), QString::fromStdString(full).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    const QRect shown = tip.GetWindow()->geometry();
    EXPECT_EQ(shown.topLeft(), w.viewport()->mapToGlobal(cell.topLeft() - QPoint(1, 1)));
    // The tip is as wide as the text needs, so it reaches past the narrow cell.
    EXPECT_GT(shown.width(), cell.width());
    EXPECT_TRUE(w.view->IsGuardTimerActive());
    EXPECT_FALSE(w.view->IsHoverTimerActive());
    QImage tipShot = tip.GetWindow()->grab().toImage();
    tipShot.save(gridtest::shotPath(QStringLiteral("grid_tip.png")));
    // From here row and shortRow are dangling. The tip outlives the items it was opened for, so
    // the timers that run during the wait below must do without them.
    w.grid.DeleteAllItems();
    EXPECT_TRUE(tip.IsVisible());   // the guard still runs
    QTest::qWait(80);
    tip.Hide();
}

TEST(GridWidget, TheModelStaysConsistentThroughTheGridsChanges)
{
    SmallTree w;
    w.view->Model()->SetFetchHandler(nullptr);   // the tester walks every branch
    // In Fatal mode the tester stops the program at the first inconsistent signal or index, so the
    // changes below need no checks of their own.
    QAbstractItemModelTester tester(w.view->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    w.grid.SelectTreeItem(w.a1);
    w.add(w.root, "c");
    // A hidden insert and then a shown one further down are both tried, since one closes the
    // parent and the other adds a visible row to it.
    w.grid.InsertItem(w.root, nullptr, false);
    w.grid.Expand(w.root);
    w.grid.SortChildren(w.root);
    w.grid.InsertItem(w.root, nullptr, true);
    w.grid.Collapse(w.root);
    w.grid.DeleteAllItems();
    EXPECT_EQ(w.view->Model()->rowCount(), 0);
}

TEST(GridWidget, SortingShownChildrenKeepsTheViewInStep)
{
    GridWindow w;
    CSuperGridTreeItem* root = w.add(nullptr, "root");
    CSuperGridTreeItem* z = w.add(root, "z");
    w.add(z, "inside z");
    CSuperGridTreeItem* y = w.add(root, "y");
    w.grid.Expand(root);
    w.grid.Expand(z);
    w.grid.SelectTreeItem(z);
    // The sort swaps z and y. Expansion and current index have to travel with the item z; if they
    // stayed with row 0, they would land on y.
    w.grid.SortChildren(root);
    EXPECT_EQ(w.view->IndexOf(y).row(), 0);
    EXPECT_TRUE(w.view->isExpanded(w.view->IndexOf(z)));
    EXPECT_EQ(w.view->currentIndex(), w.view->IndexOf(z));
    EXPECT_LT(w.cell(y, 0).top(), w.cell(z, 0).top());
}

TEST(GridWidget, TheViewGoesWithItsGridAndTheGridWithItsView)
{
    auto grid = std::make_unique<CSuperGridCtrl>();
    CSuperGridTreeItem* root = grid->InsertRootItem(nullptr);
    {
        CSuperGridView view(*grid);
        // The view registers itself with the grid and takes itself out when it is destroyed, so
        // the insert after this scope calls no dead presenter.
        EXPECT_EQ(grid->GetPresenter(), &view);
    }
    EXPECT_EQ(grid->GetPresenter(), nullptr);
    grid->InsertItem(root, nullptr, true);
    auto view = std::make_unique<CSuperGridView>(*grid);
    // Now the other order: the grid goes first and the view lives on with an empty model.
    grid.reset();
    EXPECT_EQ(view->Model()->rowCount(), 0);
    // Painting makes the view read its model, which must work with the grid gone.
    view->viewport()->grab();
}

} // namespace
