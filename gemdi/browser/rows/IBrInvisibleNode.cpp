/*
 * Replaces a top-level class row with rows for its children, attached to the given parent, while
 * the class row itself ends with the self argument on return.
 */
#include "gemdi/browser/rows/IBrInvisibleNode.h"

#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserChildrenIterator.h"

void IBrTopLevelClass::attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self)
{
    if (!m_node || !parent) return;
    IDBrowserChildrenIterator it(m_node);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        std::unique_ptr<IBrNode> row = IBrNodeFactory::createNode(m_view, child);
        if (!row) continue;
        IBrNode* raw = row.get();
        raw->attachTo(parent, std::move(row));
    }
}
