#pragma once
// The window of the attribute grid: the tree grid's view with the grid's column order and widths, the
// double click that takes a value, the context menu, the status text under the mouse and Ctrl+Down/Up.
#include "gemdi/browser/grid/CSuperGridView.h"

class CZVCtrl;
class QMenu;

class CZVCtrlView : public CSuperGridView {
    Q_OBJECT
public:
    static constexpr int kControlId = 7260;

    explicit CZVCtrlView(CZVCtrl& ctrl, QWidget* parent = nullptr);

    CZVCtrl& Ctrl() const { return m_ctrl; }
    // Column order and widths from the grid (after the columns changed or a fill).
    void ApplyColumns();
    // The grid row and logical column at a viewport point (-1 when none).
    int RowAt(QPoint viewportPos) const;
    int ColumnAt(QPoint viewportPos) const;
    // The context menu of the cell at a viewport point; its actions run the grid's commands.
    QMenu* CreateContextMenu(QPoint viewportPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CZVCtrl& m_ctrl;
};
