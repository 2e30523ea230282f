/*
 * Gathers item rows in one folder, made when the first item arrives and owned by the owner row.
 */
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"

#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"

void IBrDiagramGraphicsNode::addToFolder(IBrNode& owner, std::unique_ptr<IBrNode> item)
{
    if (!m_folder) {
        std::unique_ptr<IBrFolder> folder = IBrNodeFactory::createFolder(owner.getView(), owner.getTreeNode(), 0);
        if (!folder) return;
        // Taken before the move empties folder; later items reuse this plain pointer, so the
        // folder must stay the owner's child.
        m_folder = folder.get();
        owner.addChild(std::move(folder));
    }
    m_folder->addChild(std::move(item));
}
