/*
 * Stands in the tree for a folder without a model element and sums up the nodes of its rows.
 * Inclusion, resolvability and the resolved flag are taken from the parent node where there is
 * one, while sides and equality grow as accountRow is called for the rows.
 */
#include "gemdi/browser/rows/IBrFolderZVStub.h"

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/res/ZVStringTable.h"

IBrFolderZVStub::IBrFolderZVStub(IZVTreeNode* parent, std::uint32_t kind, IBrFolder* owner)
    : IZVTreeNode(parent, IZVCmpObject()),
      m_folderName(kind == 0 ? std::string(ZVStringTable::get(28001)) : std::string()),
      m_kind(kind),
      m_owner(owner)
{
}

void IBrFolderZVStub::getSides(SZVCmpNode& out) const { out.clear(); }

void IBrFolderZVStub::setDecision(enumZVMergeSide, bool flag)
{
    m_decidedAutomatically = flag;
    m_resolved = true;
}

bool IBrFolderZVStub::isIncluded()
{
    IZVTreeNode* parent = getParent();
    if (!parent) return m_included;
    // A parent present on both sides counts as included whatever its decision; a one-sided parent
    // passes on its own state.
    return parent->isPairNode() ? true : parent->isIncluded();
}

bool IBrFolderZVStub::isResolvable()
{
    IZVTreeNode* parent = getParent();
    return parent ? parent->isResolvable() : true;
}

void IBrFolderZVStub::refreshResolved()
{
    if (IZVTreeNode* parent = getParent()) m_resolved = parent->isResolved();
}

void IBrFolderZVStub::accountRow(IZVTreeNode* node, bool ignoreGraphDiffs)
{
    if (!node) return;
    // Equality is checked before the early returns below, so one differing row makes the folder
    // differ even when both sides are already known.
    if (!node->isEqual(ignoreGraphDiffs)) m_equal = false;
    if (node->isPairNode()) {
        m_sides = 3;
        m_included = true;
        return;
    }
    if (m_sides == 3 || (!dynamic_cast<IZVTNSingle*>(node) && !node->isGraphicItemNode())) return;
    const std::uint32_t side = node->getSide();
    if (m_sides == 0) {
        // Node sides 0 and 1 become flags 1 and 2. In normal order a first row of side 0 gives
        // m_sides 1, equal to defaultSide, so the folder is included; a later row of side 1 raises
        // it to 3.
        m_sides = side == 1 ? 2 : 1;
        const std::uint32_t defaultSide = isReverseDiffOrder() ? 2 : 1;
        if (m_sides == defaultSide) m_included = true;
    } else if ((m_sides == 1 && side == 1) || (m_sides == 2 && side == 0)) {
        m_sides = 3;
        m_included = true;
    }
}
