/*
 * Shows a reference as a row and handles decisions on it, which may fall on the parent's node
 * instead of the link. The parent is found through the bound grid item, so the row must be in the
 * grid before takeFrom can reach it. A cached setting switches between two sets of decision rules,
 * and following the link asks the view to reveal the target's row.
 */
#include "gemdi/browser/rows/IBrLinkNode.h"

#include <optional>

#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/fx/CMenu.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/QlNotify.h"

namespace {
std::optional<bool>& assocSlot()
{
    static std::optional<bool> slot;
    // The static initializer registers the reset once, on the first call. When the process caches
    // are cleared the slot becomes empty, and the next query can fill it again.
    static const bool registered = (CZeltaVineManager::addProcessCache([] { assocSlot().reset(); }), true);
    (void)registered;
    return slot;
}
} // namespace

bool IBrLinkNode::isAssocInclusionDisabled()
{
    return ZVSettingsAccess::isGeneralSettingOnCached(assocSlot(), "DisableAssocInclusionFeature");
}

IZVTreeNode* IBrLinkNode::getTreeNode() const { return m_node; }

std::string IBrLinkNode::getText() { return oneSidedText(m_node); }

bool IBrLinkNode::takeFrom(enumZVMergeSide decision)
{
    if (isAssocInclusionDisabled()) {
        // With the feature disabled, a decision is accepted just for a link present on both sides
        // that has a target node and lies outside a statechart.
        if (m_node->isPairNode() && m_node->getTargetNode() && !m_node->isInStatechart())
            return IBrNode::takeFrom(decision);
        return false;
    }
    IBrNode* parentRow = getParentNode();
    IZVTreeNode* parent = parentRow ? parentRow->getTreeNode() : nullptr;
    if (!parent) return false;
    // An included parent lets the link be decided by itself. Otherwise the decision goes to the
    // parent, since the reference belongs to its element.
    if (parent->isIncluded()) return m_node->isInStatechart() ? false : IBrNode::takeFrom(decision);
    if (!parent->canTakeDecision(decision, false)) return false;
    // The parent is decided instead; the view still refreshes and logs that decision.
    parent->setDecision(decision, false);
    if (m_view) m_view->OnParentDecidedForLink(parentRow, decision);
    // False tells the caller that the link took no decision, even though the parent just did.
    return false;
}

void IBrLinkNode::bindItem(CSuperGridTreeItem* item)
{
    m_item = item;
    if (!m_view) return;
    m_filledGeneration = m_view->FillGeneration();
    // Registers with true where the base class passes false, so this override repeats the base
    // steps instead of calling them.
    m_view->RegisterRow(m_node, this, true);
}

int IBrLinkNode::getObjectIcon()
{
    if (m_node->getReferenceName() == "superClass") return ZVProductIcon::Generalization;
    return IBrNode::getObjectIcon();
}

int IBrLinkNode::getStateIcon()
{
    // A link on both sides gets no mark, even when it differs or is resolved.
    if (m_node->isPairNode()) return 0;
    return sideMark(m_node->getSideFlag() ? 1 : 0, m_node->isResolved());
}

void IBrLinkNode::showAttributes()
{
    if (m_view) m_view->ShowEmptyAttributes();
}

void IBrLinkNode::buildContextMenu(CMenu& menu)
{
    IBrNode* parentRow = getParentNode();
    IZVTreeNode* parent = parentRow ? parentRow->getTreeNode() : nullptr;
    // Including and excluding are offered under a parent present on both sides, and not while the
    // feature is disabled.
    if (!isAssocInclusionDisabled() && ZVBrowserContext::isMergeStarted() && parent && parent->isPairNode()) {
        menu.AppendItem(ID_ZV_INCLUDE_IN_MERGE, std::string(ZVStringTable::get(28077)));
        menu.AppendItem(ID_ZV_EXCLUDE_FROM_MERGE, std::string(ZVStringTable::get(28078)));
        menu.AppendSeparator();
    }
    IBrNode::buildContextMenu(menu);
}

void IBrLinkNode::goToTarget()
{
    if (!m_view) return;
    IZVTreeNode* target = m_node->getTargetNode();
    // No target node gives message 42042; a target whose row cannot be revealed gives 42041.
    if (!target) {
        notifyUser(ZVStringTable::get(42042), 2);
        return;
    }
    if (!m_view->RevealAndSelect(target)) notifyUser(ZVStringTable::get(42041), 2);
}
