/*
 * Gives a one-sided element its text, overlay mark and menu, leaving the formatting to helpers of
 * the base row.
 */
#include "gemdi/browser/rows/IBrSingle.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/fx/CMenu.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/res/ZVStringTable.h"

IZVTreeNode* IBrSingle::getTreeNode() const { return m_node; }

std::string IBrSingle::getText() { return oneSidedText(m_node); }

int IBrSingle::getStateIcon() { return sideMark(m_node->getSide(), m_node->isResolved()); }

void IBrSingle::buildContextMenu(CMenu& menu)
{
    // Added before the base entries so the decisions come first; outside a merge, or when the row
    // accepts no browser decision, neither they nor the separator appear.
    if (ZVBrowserContext::isMergeStarted() && acceptsBrowserDecision()) {
        menu.AppendItem(ID_ZV_INCLUDE_IN_MERGE, std::string(ZVStringTable::get(28077)));
        menu.AppendItem(ID_ZV_EXCLUDE_FROM_MERGE, std::string(ZVStringTable::get(28078)));
        menu.AppendSeparator();
    }
    IBrNode::buildContextMenu(menu);
}
