/*
 * Walks the grid one item at a time in either direction, with opens() deciding whether an item's
 * children take part. Because opens() also populates the row, a step can add items to the grid
 * while searching. An item the filter rejects is still returned as a step; only its children are
 * passed over.
 */
#include "gemdi/browser/rows/ZVBrowserItemCursor.h"

#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"

CSuperGridTreeItem* ZVBrowserItemCursor::next(CSuperGridTreeItem* item)
{
    // opens() must run before the child count is read, since populating the row may change that
    // count.
    if (opens(item) && item->GetChildCount() > 0) return item->GetChild(0);
    // Climbs until some level has a following sibling: after the last child of the first root
    // comes the second root.
    for (const CSuperGridTreeItem* up = item; up; up = up->GetParent())
        if (CSuperGridTreeItem* sibling = nextSibling(up)) return sibling;
    return nullptr;
}

CSuperGridTreeItem* ZVBrowserItemCursor::previous(CSuperGridTreeItem* item)
{
    // The item just before a sibling's successor is the deepest last item under that sibling, not
    // the sibling itself.
    if (CSuperGridTreeItem* sibling = previousSibling(item)) return lastOfSubtree(sibling);
    return item->GetParent();
}

CSuperGridTreeItem* ZVBrowserItemCursor::lastOfSubtree(CSuperGridTreeItem* item)
{
    while (opens(item) && item->GetChildCount() > 0) item = item->GetChild(item->GetChildCount() - 1);
    return item;
}

bool ZVBrowserItemCursor::opens(CSuperGridTreeItem* item)
{
    IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
    if (!row || !row->getTreeNode() || !m_filter.isVisible(row->getTreeNode())) return false;
    row->populate();
    return true;
}

CSuperGridTreeItem* ZVBrowserItemCursor::nextSibling(const CSuperGridTreeItem* item) const
{
    // A root has no parent to give its index, so its neighbours come from the grid's root list.
    if (CSuperGridTreeItem* parent = item->GetParent()) {
        const int next = item->GetIndexInParent() + 1;
        return next < parent->GetChildCount() ? parent->GetChild(next) : nullptr;
    }
    const int next = m_grid.GetRootIndex(item) + 1;
    return next < m_grid.GetRootCount() ? m_grid.GetRootItem(next) : nullptr;
}

CSuperGridTreeItem* ZVBrowserItemCursor::previousSibling(const CSuperGridTreeItem* item) const
{
    if (CSuperGridTreeItem* parent = item->GetParent()) {
        const int previous = item->GetIndexInParent() - 1;
        return previous >= 0 ? parent->GetChild(previous) : nullptr;
    }
    const int previous = m_grid.GetRootIndex(item) - 1;
    return previous >= 0 ? m_grid.GetRootItem(previous) : nullptr;
}
