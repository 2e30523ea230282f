/*
 * Turns right clicks, Shift+F10, the menu key, Ctrl+C and Ctrl+V into WM_COMMAND messages for the
 * owner window. The mouse, key and context-menu handlers meet in ShowContextMenu, which builds a
 * new popup from one static table each time. The control carries out none of the commands itself;
 * other input goes on to QTextEdit.
 */
#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "gemdi/browser/output/ZVOutputKinds.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CWnd.h"

namespace {

struct MenuItem {
    unsigned command;   // 0: a separator
    const char* text;
};

// Menu 133.
constexpr MenuItem kMenu[] = {
    {ZVOutputKinds::Copy, "&Copy"},  {ZVOutputKinds::Clear, "C&lear"}, {ZVOutputKinds::SelectAll, "Select &All"},
    {0, nullptr},                    {ZVOutputKinds::Print, "&Print..."}, {0, nullptr},
    {ZVOutputKinds::NewWindow, "&New Window"},
};

} // namespace

CZVRichEditCtrl::CZVRichEditCtrl(CWnd* owner, QWidget* parent) : QTextEdit(parent), m_owner(owner)
{
    setReadOnly(true);
    document()->setUndoRedoEnabled(false);   // read-only: nothing to undo, no record of every append
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void CZVRichEditCtrl::ShowContextMenu(const QPoint& globalPos)
{
    // A right click may arrive both as a press and as a context-menu event, so an earlier popup is
    // closed first. The menu deletes itself on closing and the QPointer then reads null, so no
    // dead menu is touched here.
    if (m_menu) m_menu->close();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : kMenu) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        const unsigned id = item.command;
        action->setData(id);
        // Decided once, while the menu is built: a selection made later shows in the next menu.
        if (id == ZVOutputKinds::Copy) action->setEnabled(textCursor().hasSelection());
        connect(action, &QAction::triggered, this, [this, id] { m_owner->SendMessage(WM_COMMAND, id); });
    }
    m_menu = menu;
    menu->popup(globalPos);
}

void CZVRichEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // Other modifier bits, such as the keypad's, are masked out so that they don't spoil the exact
    // comparisons below.
    const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) || event->key() == Qt::Key_Menu) {
        ShowContextMenu(viewport()->mapToGlobal(QPoint(5, 5)));
        return;
    }
    // Returning here keeps QTextEdit from handling the same keys as well.
    if (modifiers == Qt::ControlModifier && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
        m_owner->SendMessage(WM_COMMAND, event->key() == Qt::Key_C ? ZVOutputKinds::Copy : ZVOutputKinds::Paste);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CZVRichEditCtrl::mousePressEvent(QMouseEvent* event)
{
    // The press does not reach QTextEdit, so the click leaves the selection for Copy as it was.
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void CZVRichEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    ShowContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : viewport()->mapToGlobal(QPoint(5, 5)));
}
