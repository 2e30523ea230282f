/*
 * Translates Qt events into calls on the grid and the rows model, and builds the QMenu for a row.
 * The grid decides what a click, a hover or a new width means; the view passes the position on and
 * applies the answer. In ShowMenu() a command goes one of two ways, to the sink if it belongs to
 * the row, otherwise to the main frame. The header's section order belongs to the grid too, so it
 * is applied again after each column insertion and reset.
 */
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/res/ZVStringTable.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <set>

#include "gemdi/browser/grid/CSuperGridModel.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CQtMenuAdapter.h"
#include "platform/fx/CWinApp.h"

CDBTreeView::CDBTreeView(CDBrowserViewModel& view, QWidget* parent)
    : CSuperGridView(view.Grid(), parent), m_view(view)
{
    header()->setSectionsMovable(view.Grid().GetHeaderDragDrop());
    header()->setMinimumSectionSize(1);   // the 23-pixel image columns
}

// The menu is also a Qt child of the view; deleting it here takes it out of the child list, so it
// is not deleted twice.
CDBTreeView::~CDBTreeView() { delete m_lastMenu; }

CDBTreeCtrlWrapper& CDBTreeView::grid() const { return m_view.Grid(); }

namespace {
// The commands of the row's own entries, at any depth.
void collectCommands(const CMenu& menu, std::set<unsigned>& out)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        // A popup entry only leads to its submenu, so its own id is not collected.
        if (item->popup) collectCommands(*item->popup, out);
        else if (!item->separator) out.insert(item->id);
    }
}

// The row's own entries keep the state the row gave them.
void restoreRowStates(CMenu& menu, const CMenu& rowMenu)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CMenu::Item* item = menu.GetItem(i);
        if (item->popup) {
            restoreRowStates(*item->popup, rowMenu);
        } else if (!item->separator) {
            int at = -1;
            // The look-up goes by command id, so the entry may sit at another place or depth in
            // rowMenu. An id that is not found there keeps the state the main frame gave it.
            if (const CMenu* holder = rowMenu.FindMenuHolding(item->id, &at)) {
                item->enabled = holder->GetItem(at)->enabled;
                item->checked = holder->GetItem(at)->checked;
            }
        }
    }
}
} // namespace

void CDBTreeView::ShowMenu(const CMenu& menu, const CMenu& rowMenu, int x, int y)
{
    // A pointer taken from LastMenu() is invalid after the next ShowMenu().
    delete m_lastMenu;
    m_lastMenu = new QMenu(this);
    // popup() returns at once and the choice comes later, so the handler shares ownership of the
    // set instead of referring to a local.
    auto rowCommands = std::make_shared<std::set<unsigned>>();
    collectCommands(rowMenu, *rowCommands);
    CMenu model = menu;
    CFrameWnd* main = AfxGetMainWnd();
    if (main) {
        // The frame's handlers run over all entries, the row's included, so the row's states must
        // be put back after them; the other order would lose them. Both steps work on the copy,
        // and the caller's menu stays unchanged.
        main->UpdateMenuTree(model);
        restoreRowStates(model, rowMenu);
    }
    CQtMenuAdapter::Fill(m_lastMenu, &model, [this, rowCommands](unsigned command) {
        if (rowCommands->count(command)) {
            // Without a sink a row command is dropped; it does not fall through to the main frame.
            if (m_menuCommand) m_menuCommand(command);
        } else if (CFrameWnd* frame = AfxGetMainWnd()) {
            frame->SendMessage(WM_COMMAND, command);
        }
    });
    // The status line shows the command's prompt (its first line).
    for (QAction* action : m_lastMenu->findChildren<QAction*>()) {
        // Separators and submenu openers carry no command to look up a prompt for.
        if (action->isSeparator() || action->menu()) continue;
        const std::string_view prompt = ZVStringTable::get(action->data().toUInt());
        action->setStatusTip(QString::fromUtf8(prompt.data(), qsizetype(prompt.size())).section('\n', 0, 0));
    }
    m_lastMenu->popup(QPoint(x, y));
}

void CDBTreeView::ApplyDisplayOrder()
{
    const std::vector<int>& order = grid().GetDisplayOrder();
    QHeaderView* h = header();
    // Sections are placed from left to right, so a later move does not disturb those already
    // placed. With order {1, 2, 0} and the header at 0, 1, 2, the first move gives 1, 0, 2 and the
    // second 1, 2, 0. A column the header does not have yet is passed over.
    for (int visual = 0; visual < int(order.size()); ++visual) {
        const int logical = order[std::size_t(visual)];
        if (logical < h->count() && h->visualIndex(logical) != visual) h->moveSection(h->visualIndex(logical), visual);
    }
}

void CDBTreeView::EndInsertColumn()
{
    CSuperGridView::EndInsertColumn();
    ApplyDisplayOrder();
}

void CDBTreeView::EndReset()
{
    CSuperGridView::EndReset();
    ApplyDisplayOrder();
}

void CDBTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A request from the keyboard hits nothing.
    if (event->reason() != QContextMenuEvent::Mouse) return;
    CSuperGridTreeItem* item = CSuperGridModel::ItemOf(indexAt(event->pos()));
    grid().OnContextMenu(item, event->globalPos().x(), event->globalPos().y());
}

void CDBTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click that the grid handles ends here, so the base view does not act on it as well.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && grid().OnDoubleClick()) {
        event->accept();
        return;
    }
    CSuperGridView::mouseDoubleClickEvent(event);
}

void CDBTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_status) {
        const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(indexAt(event->position().toPoint()));
        m_status(item ? grid().StatusLine(item) : std::string());
    }
    CSuperGridView::mouseMoveEvent(event);
}

void CDBTreeView::leaveEvent(QEvent* event)
{
    if (m_status) m_status({});
    CSuperGridView::leaveEvent(event);
}

void CDBTreeView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_view.OnReturnKey();
        return;
    }
    CSuperGridView::keyPressEvent(event);
}

void CDBTreeView::resizeEvent(QResizeEvent* event)
{
    CSuperGridView::resizeEvent(event);
    const int width = grid().OnSize(viewport()->width());
    // A negative answer means the name column keeps its width.
    if (width < 0) return;
    // As the grid's posted message: the name column takes the width, no horizontal scroll bar.
    QTimer::singleShot(0, this, [this, width] {
        grid().SetNameColumnWidth(width);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    });
}
