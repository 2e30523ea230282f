/*
 * Shows a CZVCtrl in a Qt tree view and turns mouse, keyboard, focus and menu events into calls on
 * it. The control decides column order and widths; ApplyColumns copies them to the header after a
 * resize, a taken value or a menu command. Positions become root rows and logical columns before
 * they reach the control, with -1 for none. The control is held by reference and must outlive the
 * view.
 */
#include "gemdi/browser/attrgrid/CZVCtrlView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include "gemdi/browser/attrgrid/CZVCtrl.h"

CZVCtrlView::CZVCtrlView(CZVCtrl& ctrl, QWidget* parent) : CSuperGridView(ctrl, parent), m_ctrl(ctrl)
{
    setFrameShadow(QFrame::Sunken);
    setProperty("controlId", kControlId);
    setFocusPolicy(Qt::StrongFocus);
    header()->setSectionsMovable(true);
    // Qt does not size a section below this minimum, so a larger default would widen the icon
    // columns.
    header()->setMinimumSectionSize(CZVCtrl::kIconColumnWidth);
    ApplyColumns();
}

// Places the columns from left to right, so those already placed stay put. For the order 4, 0, 1,
// 2, 3 only column 4 moves, and the others shift into place. A column the user dragged goes back
// here.
void CZVCtrlView::ApplyColumns()
{
    QHeaderView* h = header();
    const std::vector<int>& order = m_ctrl.GetColumnOrder();
    for (int visual = 0; visual < int(order.size()) && order[std::size_t(visual)] < h->count(); ++visual) {
        const int from = h->visualIndex(order[std::size_t(visual)]);
        if (from != visual) h->moveSection(from, visual);
    }
    const std::vector<int>& widths = m_ctrl.GetColumnWidths();
    for (int c = 0; c < int(widths.size()) && c < h->count(); ++c) h->resizeSection(c, widths[std::size_t(c)]);
}

void CZVCtrlView::resizeEvent(QResizeEvent* event)
{
    CSuperGridView::resizeEvent(event);
    const QScrollBar* bar = verticalScrollBar();
    // The width of a visible scroll bar is added back, so the columns keep their widths when it
    // appears or goes.
    m_ctrl.SetClientWidth(viewport()->width() + (bar && bar->isVisible() ? bar->width() : 0));
    ApplyColumns();
}

int CZVCtrlView::RowAt(QPoint pos) const
{
    const QModelIndex index = indexAt(pos);
    // Only root items are attribute rows; a child's row number would count within its parent.
    return index.isValid() && !index.parent().isValid() ? index.row() : -1;
}

int CZVCtrlView::ColumnAt(QPoint pos) const
{
    // Gives the logical column, so the answer stays right after columns have moved.
    return header()->logicalIndexAt(pos.x());
}

void CZVCtrlView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
            if (event->key() == Qt::Key_Down) m_ctrl.OnNextDiff();
            else m_ctrl.OnPrevDiff();
            event->accept();
            return;
        }
    }
    CSuperGridView::keyPressEvent(event);
}

void CZVCtrlView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A taken value refills the grid, which works out the widths anew.
    if (m_ctrl.OnDoubleClick(RowAt(pos), ColumnAt(pos))) ApplyColumns();
    CSuperGridView::mouseDoubleClickEvent(event);
}

void CZVCtrlView::mouseMoveEvent(QMouseEvent* event)
{
    // Off the rows this passes -1, which clears the status text.
    m_ctrl.StatusTextOfRow(RowAt(event->position().toPoint()));
    CSuperGridView::mouseMoveEvent(event);
}

void CZVCtrlView::focusInEvent(QFocusEvent* event)
{
    // The diagram may have been merged while the focus was elsewhere.
    m_ctrl.RefreshGraphicallyMerged();
    CSuperGridView::focusInEvent(event);
}

// Building the menu also records the cell under pos as the control's focus, on which the commands
// later act.
QMenu* CZVCtrlView::CreateContextMenu(QPoint pos)
{
    auto* menu = new QMenu(this);
    for (const CZVCtrl::MenuItem& item : m_ctrl.BuildContextMenu(RowAt(pos), ColumnAt(pos))) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Captured by value, because the action fires long after the loop's item is gone.
        const unsigned id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            m_ctrl.OnCommand(id);
            ApplyColumns();
        });
    }
    return menu;
}

void CZVCtrlView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu(event->pos());   // viewport coordinates: the scroll area forwards it
    // popup returns at once, so the menu has to outlive this call and delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
