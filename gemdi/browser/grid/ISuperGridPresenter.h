#pragma once
// What a window that shows a CSuperGridCtrl is told. Rows of a parent are its children while they are
// listed; a null parent stands for the root items.

class CSuperGridTreeItem;

class ISuperGridPresenter {
public:
    virtual ~ISuperGridPresenter() = default;

    virtual void BeginInsertRows(CSuperGridTreeItem* parent, int first, int last) = 0;
    virtual void EndInsertRows() = 0;
    virtual void BeginRemoveRows(CSuperGridTreeItem* parent, int first, int last) = 0;
    virtual void EndRemoveRows() = 0;
    virtual void BeginReorderChildren(CSuperGridTreeItem* parent) = 0;
    virtual void EndReorderChildren(CSuperGridTreeItem* parent) = 0;
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    virtual void BeginInsertColumn(int column) = 0;
    virtual void EndInsertColumn() = 0;
    // A column's heading or width changed.
    virtual void ColumnChanged(int column) {}

    // The item's children were laid out (expanded) or taken away.
    virtual void BranchShown(CSuperGridTreeItem* item, bool shown) = 0;
    // The item's look changed (expander, texts, images); null for every row and the empty area.
    virtual void ItemChanged(CSuperGridTreeItem* item) = 0;

    // The selected item changed in the tree (null: none).
    virtual void SelectItem(CSuperGridTreeItem* item) = 0;
    virtual void EnsureVisible(CSuperGridTreeItem* item) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual void MoveWindow(int cx, int cy, bool redraw) = 0;
    // All items are about to go: hover timer, tooltip and truncated-cell marks go with them.
    virtual void ClearingItems() = 0;
    // The grid is being destroyed.
    virtual void Detach() = 0;
};
