/*
 * Gathers rows under a stub tree node and derives the folder's sign and state mark from what that
 * stub has counted. A row passes through addChild, which first reports its node to the stub and
 * then stores it. The stub may be shared with other holders, so the folder either made it or
 * merely uses it, and this decides what happens on destruction.
 */
#include "gemdi/browser/rows/IBrFolder.h"

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrFolderZVStub.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVProductIcons.h"

IBrFolder::IBrFolder(CDBrowserViewModel* view, std::shared_ptr<IBrFolderZVStub> stub)
    : IBrNode(view), m_stub(std::move(stub)), m_ownsStub(false)
{
    m_expanded = true;
}

IBrFolder::IBrFolder(CDBrowserViewModel* view, IZVTreeNode* diagramNode, std::uint32_t kind)
    : IBrNode(view), m_ownsStub(true)
{
    m_stub = std::make_shared<IBrFolderZVStub>(diagramNode, kind, this);
    m_expanded = true;
}

IBrFolder::~IBrFolder()
{
    // A stub other views still hold keeps the tree nodes of this row's rows and forgets the row;
    // the rows go before the stub they were counted on.
    if (m_ownsStub && m_stub.use_count() > 1) {
        for (const auto& child : m_children)
            if (child->getTreeNode()) m_stub->addRowNode(child->getTreeNode());
        m_stub->forgetOwnerRow();
    }
    // Members of this class are destroyed before those of IBrNode, so without this explicit clear
    // the stub could be released while the rows still exist.
    m_children.clear();
}

void IBrFolder::addChild(std::unique_ptr<IBrNode> child)
{
    if (child && child->getTreeNode()) {
        // The accounting must come before the move below, which leaves child empty.
        m_stub->accountRow(child->getTreeNode(), ZVBrowserContext::ignoreGraphDiffs());
    }
    IBrNode::addChild(std::move(child));
}

std::string IBrFolder::getText()
{
    std::string text = m_stub->getName();
    if (isDecidable()) text = (m_stub->isIncluded() ? "+" : "-") + text;
    return text;
}

IZVTreeNode* IBrFolder::getTreeNode() const { return m_stub.get(); }

std::string IBrFolder::getName() { return m_stub->getLabel(); }

int IBrFolder::getStateIcon()
{
    // The stub holds a copy of its parent's resolved flag; it is renewed here so that the mark
    // follows decisions taken since the last call.
    m_stub->refreshResolved();
    if (!ZVBrowserContext::showsMarks()) return 0;
    const bool resolved = m_stub->isResolved();
    switch (m_stub->getSidesFlags()) {
    case 1: return resolved ? ZVProductIcon::LeftOnlyResolved : ZVProductIcon::LeftOnly;
    case 2: return resolved ? ZVProductIcon::RightOnlyResolved : ZVProductIcon::RightOnly;
    case 3:
        if (isEqual()) return 0;
        return resolved ? ZVProductIcon::BothSidesResolved : ZVProductIcon::BothSides;
    default: return 0;
    }
}

void IBrFolder::showAttributes()
{
    if (m_view) m_view->ShowEmptyAttributes();
}
