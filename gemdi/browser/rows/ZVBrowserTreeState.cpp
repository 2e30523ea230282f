/*
 * Remembers tree nodes instead of rows or grid items, because those are replaced in a rebuild. The
 * constructor must run before the rebuild and restore() after it; both use the same view, which
 * has to outlive this object. The nodes are held by plain pointer and not owned.
 */
#include "gemdi/browser/rows/ZVBrowserTreeState.h"

#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"

ZVBrowserTreeState::ZVBrowserTreeState(CDBrowserViewModel& view, IDBrowserVisibleSelector* filter) : m_view(view)
{
    const auto accepted = [filter](IZVTreeNode* node) { return !filter || filter->isVisible(node); };
    if (IBrNode* selected = view.GetSelectedRow())
        if (IZVTreeNode* node = selected->getTreeNode(); node && accepted(node)) m_selection = node;
    CDBTreeCtrlWrapper& grid = view.Grid();
    std::vector<CSuperGridTreeItem*> pending;
    // Pushing in reverse makes the stack hand items out from top to bottom, so parents are
    // recorded before their children.
    for (int i = grid.GetRootCount() - 1; i >= 0; --i) pending.push_back(grid.GetRootItem(i));
    while (!pending.empty()) {
        CSuperGridTreeItem* item = pending.back();
        pending.pop_back();
        IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
        // Skipping an item skips its whole subtree, so expansion hidden below a collapsed item is
        // not remembered.
        if (!row || item->IsCollapsed() || !row->getTreeNode() || !accepted(row->getTreeNode())) continue;
        m_expanded.push_back(row->getTreeNode());
        for (int i = item->GetChildCount() - 1; i >= 0; --i) pending.push_back(item->GetChild(i));
    }
}

void ZVBrowserTreeState::restore()
{
    CDBTreeCtrlWrapper& grid = m_view.Grid();
    for (IZVTreeNode* node : m_expanded) {
        IBrNode* row = m_view.FindRow(node);
        if (!row) continue;
        // Parents come first in the list, and each row is populated before it is expanded.
        row->populate();
        if (row->getItem()) grid.Expand(row->getItem());
    }
    // The selection is restored last, once the expansions are in place.
    if (m_selection)
        if (IBrNode* row = m_view.FindRow(m_selection); row && row->getItem()) grid.SelectTreeItem(row->getItem());
}
