#pragma once
// The window of a CSuperGridCtrl: a tree view over its rows, painted by CSuperGridDelegate, with the grid's
// keys, mouse handling and hover tooltips. The grid stays the truth: the view expands, collapses and selects
// only when the grid says so.
#include <QColor>
#include <QPoint>
#include <QTimer>
#include <QTreeView>
#include <unordered_set>

#include "gemdi/browser/grid/ISuperGridPresenter.h"

class CSuperGridCtrl;
class CSuperGridDelegate;
class CSuperGridImageList;
class CSuperGridModel;
class CSuperGridTreeItem;

class CSuperGridView : public QTreeView, public ISuperGridPresenter {
    Q_OBJECT
public:
    // Image list kinds.
    static constexpr int LVSIL_SMALL = 1;
    static constexpr int LVSIL_STATE = 2;

    explicit CSuperGridView(CSuperGridCtrl& grid, QWidget* parent = nullptr);
    ~CSuperGridView() override;

    CSuperGridCtrl* Grid() const { return m_grid; }
    CSuperGridModel* Model() const { return m_model; }
    // Not owned; the small list gives the icon size.
    void SetImageList(const CSuperGridImageList* list, int kind);
    const CSuperGridImageList* SmallImages() const { return m_smallImages; }
    const CSuperGridImageList* StateImages() const { return m_stateImages; }
    QSize IconSize() const;
    QSize StateIconSize() const;
    // Row height: the font's height with its leading or the icon height + 1, whichever is larger.
    int ItemHeight() const;
    QColor SelectionBackground() const { return m_selectionBackground; }
    QColor SelectionText() const { return m_selectionText; }

    // Pieces of the first column of an item at level, inside the cell rectangle.
    QRect ExpanderRect(const QRect& cell, int level) const;
    QRect IconRect(const QRect& cell, int level) const;
    int TextLeft(const QRect& cell, int level) const;
    // The image part of a cell of a column after the first.
    QRect CellImageRect(const QRect& cell) const;
    QModelIndex IndexOf(const CSuperGridTreeItem* item, int column = 0) const;
    QRect CellRect(const CSuperGridTreeItem* item, int column) const;

    void MarkTruncated(const CSuperGridTreeItem* item, int column, bool truncated) const;
    bool IsTruncated(const CSuperGridTreeItem* item, int column) const;

    bool IsHoverTimerActive() const { return m_hoverTimer.isActive(); }
    bool IsGuardTimerActive() const { return m_guardTimer.isActive(); }
    void OnHoverTimer();

    // ISuperGridPresenter
    void BeginInsertRows(CSuperGridTreeItem* parent, int first, int last) override;
    void EndInsertRows() override;
    void BeginRemoveRows(CSuperGridTreeItem* parent, int first, int last) override;
    void EndRemoveRows() override;
    void BeginReorderChildren(CSuperGridTreeItem* parent) override;
    void EndReorderChildren(CSuperGridTreeItem* parent) override;
    void BeginReset() override;
    void EndReset() override;
    void BeginInsertColumn(int column) override;
    void EndInsertColumn() override;
    void ColumnChanged(int column) override;
    void BranchShown(CSuperGridTreeItem* item, bool shown) override;
    void ItemChanged(CSuperGridTreeItem* item) override;
    void SelectItem(CSuperGridTreeItem* item) override;
    void EnsureVisible(CSuperGridTreeItem* item) override;
    void SetRedraw(bool on) override;
    void SetWaitCursor(bool on) override;
    void MoveWindow(int cx, int cy, bool redraw) override;
    void ClearingItems() override;
    void Detach() override;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;

private:
    struct CellKey {
        const CSuperGridTreeItem* item;
        int column;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& k) const noexcept
        {
            return std::hash<const void*>()(k.item) ^ (std::size_t(k.column) * 0x9E3779B97F4A7C15ull);
        }
    };

    bool hitsExpander(const QModelIndex& index, QPoint pos) const;
    void hoverAt(QPoint pos);
    void hoverHeader(QPoint headerPos, Qt::MouseButtons buttons);
    void startHover(const CSuperGridTreeItem* item, int column, QPoint point, bool header);
    void stopHoverAndTip();
    void paintEmptyArea(QPainter& p) const;
    const CSuperGridTreeItem* lastListedItem() const;
    void applyHeaderLook();

    CSuperGridCtrl* m_grid;
    CSuperGridModel* m_model;
    CSuperGridDelegate* m_delegate;
    const CSuperGridImageList* m_smallImages = nullptr;
    const CSuperGridImageList* m_stateImages = nullptr;
    mutable int m_itemHeight = 0;
    QColor m_selectionBackground;
    QColor m_selectionText;
    mutable std::unordered_set<CellKey, CellKeyHash> m_truncated;
    QTimer m_hoverTimer;
    QTimer m_guardTimer;
    const CSuperGridTreeItem* m_hoverItem = nullptr;
    int m_hoverColumn = -1;
    QPoint m_hoverPoint{-1, -1};
    bool m_hoverOnHeader = false;
    int m_redrawOff = 0;
    bool m_syncingSelection = false;
};
