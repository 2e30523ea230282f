/*
 * Screens the decisions of a one-sided statechart and shortens its menu when it is nested.
 * takeFrom tests for a clash, then for nesting, and only then calls the base class, so a clash is
 * reported to the user while nesting is refused silently.
 */
#include "gemdi/diagrams/rows/IBrStateChartSingle.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/fx/CMenu.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/QlNotify.h"

bool IBrStateChartSingle::takeFrom(enumZVMergeSide decision)
{
    if (!m_node) return false;
    // Only taking the row's own side includes the statechart, so only then can it clash: one
    // present on the left is tested for a take from the left, not from the right.
    if (decision == toMergeSide(m_node->getSide()) && !ZVStateChartQueries::canBeIncluded(m_node)) {
        notifyUser(ZVStringTable::format(47108, {m_node->getName()}), 2);
        return false;
    }
    IZVCmpObject element;
    m_node->getElement(element);
    if (ZVStateChartQueries::outermostStateChart(element.getObject())) return false;
    return IBrSingle::takeFrom(decision);
}

void IBrStateChartSingle::buildContextMenu(CMenu& menu)
{
    menu.AppendItem(ID_ZV_VIEW_DIAGRAM, std::string(ZVStringTable::get(49783)));
    menu.AppendSeparator();
    // During a merge a nested statechart gets the plain node entries instead of those of
    // IBrSingle.
    if (ZVBrowserContext::isMergeStarted() && ZVStateChartQueries::isNestedStateChart(m_node->getObject()))
        IBrNode::buildContextMenu(menu);
    else
        IBrSingle::buildContextMenu(menu);
}
