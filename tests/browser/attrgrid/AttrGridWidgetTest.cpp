// The attribute grid in its dialog and the dialog pane, offscreen: the mouse and keys, and a screenshot
// checked by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVCtrlView.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/grid/SuperGridColour.h"
#include "tests/browser/attrgrid/AttrGridFixture.h"
#include "tests/browser/grid/GridTestApp.h"

namespace {

const SZVModification kConflict(enumZVDiffKind::Conflict);

// A pane with the attribute dialog current, bound to a base-aware node after Start merge.
struct Pane {
    // The order follows what each call needs: the host before the first dialog is shown, the rows
    // before the node is bound, and the merge columns on a bound node. The events are processed at
    // the end so that the layout is settled before a test asks for cell positions.
    Pane() : node(nullptr, true, true)
    {
        host.baseAware = true;
        view.SetGridHost(&host);
        view.resize(520, 240);
        node.setRows({{"name", "Product", "Product", "Product"}, {"price", "10", "12", "9", kConflict, true},
                      {"unit", "EUR", "EUR", "EUR"}},
                     true);
        // ShowDialog returns the base type; the cast holds because the class asked for is
        // CZVDialog's own.
        dialog = static_cast<CZVDialog*>(view.ShowDialog(CZVDialog::RuntimeClass(), nullptr));
        view.show();
        dialog->ShowRow(&node);
        dialog->ShowMergeColumns();
        QApplication::processEvents();
    }
    CZVCtrlView& grid() { return *dialog->View(); }
    // The point is in viewport coordinates, so mouse events have to be sent to grid().viewport()
    // and not to the grid itself.
    QPoint cellCentre(int row, int column)
    {
        return grid().CellRect(dialog->Ctrl()->GetRootItem(row), column).center();
    }
    // host and node come before view, so the view and its dialogs are destroyed while the objects
    // they point at still exist.
    RecordingHost host;
    AttrTestNode node;
    CMainZVDialogView view;
    CZVDialog* dialog = nullptr;
};

// A colour reference has red in its lowest byte and QRgb has blue there, so the two cannot be
// compared without this conversion.
QRgb rgb(unsigned colourRef) { return FromColourRef(colourRef).rgb(); }

// Row 1 is "price" with 10, 12 and 9, so a real click on the left cell must store "10". The second
// click, on the name, must leave the log at one line.
TEST(AttrGridWidget, DoubleClickOnTheLeftValueTakesIt)
{
    Pane pane;
    CZVCtrl& ctrl = *pane.dialog->Ctrl();
    ASSERT_EQ(ctrl.RowCount(), 3);
    QTest::mouseDClick(pane.grid().viewport(), Qt::LeftButton, {}, pane.cellCentre(1, ctrl.LeftColumn()));
    EXPECT_EQ(pane.node.getAttributeDecision(1), enumZVMergeSide::TakeLeft);
    EXPECT_EQ(pane.node.getModifications().shown()->at(1), "10");
    EXPECT_EQ(pane.host.log, std::vector<std::string>{"taken price left"});
    EXPECT_EQ(ctrl.GetRootItem(1)->GetInfo()->GetCellImage(ctrl.DecisionColumn() - 1), 15);
    // The name cell takes nothing.
    QTest::mouseDClick(pane.grid().viewport(), Qt::LeftButton, {}, pane.cellCentre(1, ctrl.NameColumn()));
    EXPECT_EQ(pane.host.log.size(), 1u);
}

// Rows 0 and 2 differ. If the tree also handled the arrow key itself, the first press would end on
// row 1 instead of 0, so the exact rows prove that the key goes no further.
TEST(AttrGridWidget, CtrlDownWrapsAndIsConsumed)
{
    Pane pane;
    pane.node.setRows({{"a", "1", "2", "1", kConflict, true}, {"b", "1", "1", "1"}, {"c", "1", "2", "2", kConflict, true}},
                      true);
    // The node is shown again because its rows were replaced after the pane had bound it.
    pane.dialog->ShowRow(&pane.node);
    CZVCtrl& ctrl = *pane.dialog->Ctrl();
    pane.grid().setFocus();
    QTest::keyClick(&pane.grid(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ctrl.SelectedRow(), 0);
    QTest::keyClick(&pane.grid(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ctrl.SelectedRow(), 2);
    QTest::keyClick(&pane.grid(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ctrl.SelectedRow(), 0);
    QTest::keyClick(&pane.grid(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ctrl.SelectedRow(), 2);
}

TEST(AttrGridWidget, HeaderFollowsTheDisplayOrderAndTheMenuRunsCommands)
{
    Pane pane;
    CZVCtrl& ctrl = *pane.dialog->Ctrl();
    QHeaderView* header = pane.grid().header();
    // Walks the header by screen position and asks which logical column sits there, which must
    // match the controller's order entry for entry.
    for (int visual = 0; visual < int(ctrl.GetColumnOrder().size()); ++visual)
        EXPECT_EQ(header->logicalIndex(visual), ctrl.GetColumnOrder()[std::size_t(visual)]);
    EXPECT_EQ(header->sectionSize(ctrl.DiffColumn()), 23);
    // The menu belongs to the caller, hence the delete below, after its action has been triggered.
    QMenu* menu = pane.grid().CreateContextMenu(pane.cellCentre(1, ctrl.RightColumn()));
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Take from the right"));
    menu->actions().first()->trigger();
    EXPECT_EQ(pane.node.getAttributeDecision(1), enumZVMergeSide::TakeRight);
    delete menu;
    QTest::mouseMove(pane.grid().viewport(), pane.cellCentre(1, ctrl.NameColumn()));
    // Only the start of the status text is compared, so text that follows it does not matter.
    EXPECT_EQ(pane.host.status.rfind("Attribute: price *** Item was modified on both sides", 0), 0u) << pane.host.status;
}

TEST(AttrGridWidget, PendingRowIsDrawnInThePendingColourAndTheDiffCellBlended)
{
    Pane pane;
    CZVCtrl& ctrl = *pane.dialog->Ctrl();
    const QImage shot = pane.view.grab().toImage();
    ASSERT_TRUE(shot.save(gridtest::shotPath(QStringLiteral("attrgrid_pending.png"))));
    // Cell rectangles are relative to the viewport but the picture shows the whole pane, so they
    // are moved by the viewport's place in it before pixels are read.
    const QPoint offset = pane.grid().viewport()->mapTo(&pane.view, QPoint(0, 0));
    auto cell = [&](int row, int column) {
        return pane.grid().CellRect(ctrl.GetRootItem(row), column).translated(offset);
    };
    auto countColour = [&](const QRect& r, QRgb colour) {
        int n = 0;
        // bottom() and right() of a QRect are the last pixels inside it, so the loops include
        // them.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += shot.pixel(x, y) == colour;
        return n;
    };
    const QRgb pending = rgb(CZVCtrl::kPendingTextColour);
    // How many pixels the digits cover depends on the font, so a small lower bound is used. The
    // row without a pending decision must have none at all.
    EXPECT_GT(countColour(cell(1, ctrl.LeftColumn()), pending), 5);
    EXPECT_EQ(countColour(cell(0, ctrl.LeftColumn()), pending), 0);   // decided rows are plain
    const QRect diff = cell(1, ctrl.DiffColumn());
    EXPECT_EQ(shot.pixel(diff.center()), rgb(ctrl.BlendColour()));
}

// The counter in the factory shows when a dialog is really made. The same class and key give back
// the first dialog, while key 1 makes a second one and hides the first.
TEST(DialogPane, ShowsOneDialogPerKeyAndRestoresControlStates)
{
    int made = 0;
    const SZVDialogClass counted{"CDBNullDialog", [&made] {
                                     ++made;
                                     auto dialog = std::make_unique<CDBNullDialog>();
                                     auto* edit = new QLineEdit(dialog.get());
                                     CDBModelessDialogWrapper::SetControlId(edit, 5);
                                     return dialog;
                                 }};
    CMainZVDialogView view;
    view.resize(100, 60);
    view.show();
    CDBModelessDialogWrapper* first = view.ShowDialog(counted, nullptr);
    // The saved state is "disabled"; the control is then enabled again, so finding it disabled
    // after the next ShowDialog proves that showing a cached dialog restores the saved state.
    first->Control(5)->setEnabled(false);
    first->SaveControlStates();
    first->Control(5)->setEnabled(true);
    EXPECT_EQ(view.ShowDialog(counted, nullptr), first);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(first->Control(5)->isEnabled());   // restored
    CDBModelessDialogWrapper* keyed = view.ShowDialog(counted, nullptr, 1);
    EXPECT_NE(keyed, first);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(keyed->isVisible());
    EXPECT_EQ(view.GetCurrentDialog(), keyed);
    // With no current dialog the keyed one is hidden and the content width falls to 1, so nothing
    // is left to scroll.
    view.SetCurrentDialog(nullptr);
    EXPECT_EQ(view.ContentWidth(), 1);
    EXPECT_FALSE(keyed->isVisible());
}

// At 120 by 70 the pane is smaller than the 200 by 100 content, which keeps its size and is
// scrolled. At 400 by 300 the dialog is stretched instead.
TEST(DialogPane, SmallerPaneScrollsLargerPaneStretches)
{
    CMainZVDialogView view;
    view.resize(120, 70);
    view.show();
    CDBModelessDialogWrapper* empty = view.ShowDialog({"CDBNullDialog", [] { return std::make_unique<CDBNullDialog>(); }},
                                                      nullptr);
    QApplication::processEvents();
    EXPECT_EQ(view.ContentWidth(), 200);
    EXPECT_EQ(view.ContentHeight(), 100);
    EXPECT_EQ(view.Container()->size(), QSize(200, 100));   // the pane scrolls over it
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    view.resize(400, 300);
    QApplication::processEvents();
    const QSize client = view.viewport()->size();
    // The dialog reaches one pixel beyond the viewport on all four sides: it starts at -1 and is
    // two pixels larger in each direction.
    EXPECT_EQ(empty->geometry(), QRect(-1, -1, client.width() + 2, client.height() + 2));
    EXPECT_EQ(view.ContentWidth(), 200);   // the first size is kept
}

TEST(DialogPane, BrowserEntriesKeepOneMergingGridAndOneWithout)
{
    RecordingHost host;
    AttrTestNode node(nullptr, true, true);
    node.setRows({{"price", "1", "2", "", kConflict, true}}, false);
    CMainZVDialogView view;
    view.SetGridHost(&host);
    // No grid exists yet, so the pane has to remember the merge mode and apply it when the grid is
    // first shown.
    view.ShowMergeColumns();   // Start merge before any grid was shown
    CZVDialog* merging = view.ShowAttributes(&node);
    EXPECT_TRUE(merging->Ctrl()->IsMergeMode());
    EXPECT_EQ(view.ShowAttributes(&node), merging);
    // Key 1 asks for a separate grid that stays out of merge mode, even though the pane is
    // merging.
    CZVDialog* plain = view.ShowAttributes(&node, nullptr, 1);
    EXPECT_NE(plain, merging);
    EXPECT_FALSE(plain->Ctrl()->IsMergeMode());
    EXPECT_EQ(plain->Ctrl()->RowCount(), 1);
    view.ShowEmptyAttributes();
    // The merging grid, the plain grid and the empty dialog: showing the last hides the others but
    // does not drop them.
    EXPECT_EQ(view.CachedDialogs(), 3u);
    EXPECT_FALSE(merging->isVisible());
}

// Making a control read-only also enables it, so its text can still be selected and scrolled.
// DisableControls goes by control number, so the edit without one is left as it is.
TEST(DialogPane, ControlReadOnlyAndDisable)
{
    CDBNullDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    CDBModelessDialogWrapper::SetControlId(edit, 3);
    auto* unnumbered = new QLineEdit(&dialog);
    edit->setEnabled(false);
    dialog.SetControlReadOnly(3, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->isReadOnly());
    dialog.DisableControls(true);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(unnumbered->isEnabled());
}

} // namespace
