/*
 * Gives a graphic item's row its place in the tree, its name and its values, all read from the
 * row's node. Without a node the name and values come back empty.
 */
#include "gemdi/diagrams/rows/IBrCGIObject.h"

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"
#include "gemdi/nodes/IZVCGIObject.h"

namespace {
// The node answers with a pointer that may be null; the row returns its own copy, empty for null.
std::vector<std::string> copyOf(const std::vector<std::string>* values)
{
    return values ? *values : std::vector<std::string>();
}
} // namespace

// The row is destroyed on return unless it is moved into a parent: that happens without a parent
// or filter, when the filter hides the node, or when the parent is of another kind.
void IBrCGIObject::attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self)
{
    IDBrowserVisibleSelector* filter = m_view ? m_view->GetSelector() : nullptr;
    if (!parent || !filter || !filter->isVisible(getTreeNode())) return;
    if (auto* owner = dynamic_cast<IBrDiagramGraphicsNode*>(parent))
        owner->addGraphicItem(std::move(self));
    else if (dynamic_cast<IBrCGIObject*>(parent))
        parent->addChild(std::move(self));
}

IZVTreeNode* IBrCGIObject::getTreeNode() const { return m_node; }

void IBrCGIObject::getGraphicName(std::string& out, bool left)
{
    out.clear();
    if (m_node) m_node->getGraphicName(out, left);
}

std::string IBrCGIObject::getName()
{
    std::string name;
    getGraphicName(name, true);
    return name;
}

std::vector<std::string> IBrCGIObject::getLeftValues() { return copyOf(m_node ? m_node->getLeftValues() : nullptr); }

std::vector<std::string> IBrCGIObject::getRightValues()
{
    return copyOf(m_node ? m_node->getRightValues() : nullptr);
}
