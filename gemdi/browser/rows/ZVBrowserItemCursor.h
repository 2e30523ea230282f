#pragma once
// Steps through the grid's items in pre-order as a filter opens them: an item's children belong to
// the walk only when it has a row whose node the filter shows, and its row is populated as the walk
// enters them. Both navigation searches step with it, forwards or backwards.
class CSuperGridCtrl;
class CSuperGridTreeItem;
class IDBrowserVisibleSelector;

class ZVBrowserItemCursor {
public:
    ZVBrowserItemCursor(const CSuperGridCtrl& grid, IDBrowserVisibleSelector& filter) : m_grid(grid), m_filter(filter)
    {
    }

    // The item after item: its first child when it opens, else the next sibling of item or of its
    // nearest ancestor that has one; null at the end.
    CSuperGridTreeItem* next(CSuperGridTreeItem* item);
    // The item before item: the last item of its previous sibling's subtree, else its parent; null
    // at the start.
    CSuperGridTreeItem* previous(CSuperGridTreeItem* item);
    // The last item of item's subtree in the walk (item itself when it does not open).
    CSuperGridTreeItem* lastOfSubtree(CSuperGridTreeItem* item);

private:
    // Whether the walk enters item's children; populates its row when it does.
    bool opens(CSuperGridTreeItem* item);
    CSuperGridTreeItem* nextSibling(const CSuperGridTreeItem* item) const;
    CSuperGridTreeItem* previousSibling(const CSuperGridTreeItem* item) const;

    const CSuperGridCtrl& m_grid;
    IDBrowserVisibleSelector& m_filter;
};
