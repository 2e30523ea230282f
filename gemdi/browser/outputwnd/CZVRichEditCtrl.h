#pragma once
// The read-only text of an output window: its context menu (menu 133) on the right button,
// Shift+F10 and the menu key; Ctrl+C and Ctrl+V go to the window as commands.
#include <QPointer>
#include <QTextEdit>

class CWnd;
#include <QMenu>

class CZVRichEditCtrl : public QTextEdit {
public:
    // Commands go to owner (the output window).
    CZVRichEditCtrl(CWnd* owner, QWidget* parent);

    // Opens menu 133 at the global position; it stays open without blocking.
    void ShowContextMenu(const QPoint& globalPos);
    // The menu opened last (null once it closed and went).
    QMenu* OpenMenu() const { return m_menu; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CWnd* m_owner;
    QPointer<QMenu> m_menu;
};
