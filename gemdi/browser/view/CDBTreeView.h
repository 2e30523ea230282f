#pragma once
// The window of a difference-tree grid: the tree grid's view that passes size, right clicks, double
// clicks, mouse moves and Return to the grid's model side, and shows a row's menu as a QMenu.
#include <functional>
#include <string>

#include "gemdi/browser/grid/CSuperGridView.h"

class CDBTreeCtrlWrapper;
class CDBrowserViewModel;
class QMenu;
class CMenu;

class CDBTreeView : public CSuperGridView {
    Q_OBJECT
public:
    using StatusSink = std::function<void(const std::string& text)>;
    using CommandSink = std::function<void(unsigned command)>;

    CDBTreeView(CDBrowserViewModel& view, QWidget* parent = nullptr);
    ~CDBTreeView() override;

    // The status-bar line while the mouse moves over rows.
    void SetStatusSink(StatusSink sink) { m_status = std::move(sink); }
    // A command chosen in a row's menu.
    void SetMenuCommandSink(CommandSink sink) { m_menuCommand = std::move(sink); }
    // Shows the menu at a screen point without blocking; the last one stays reachable for tests.
    // The entries of rowMenu go to the menu-command sink as the row set them; the others get the
    // main frame's update handlers and go to the main frame.
    void ShowMenu(const CMenu& menu, const CMenu& rowMenu, int x, int y);
    QMenu* LastMenu() const { return m_lastMenu; }

    // Header sections in the order the grid asks for ("Diff", "Merge", then the name).
    void ApplyDisplayOrder();
    void EndInsertColumn() override;
    // A reset gives the header its natural order back.
    void EndReset() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CDBTreeCtrlWrapper& grid() const;

    CDBrowserViewModel& m_view;
    StatusSink m_status;
    CommandSink m_menuCommand;
    QMenu* m_lastMenu = nullptr;
};
