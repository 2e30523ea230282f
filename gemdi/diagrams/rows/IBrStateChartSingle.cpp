#include "gemdi/diagrams/rows/IBrStateChartSingle.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserMenu.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/QlNotify.h"

bool IBrStateChartSingle::takeFrom(enumZVMergeSide decision)
{
    if (!m_node) return false;
    if (decision == toMergeSide(m_node->getSide()) && !ZVStateChartQueries::canBeIncluded(m_node)) {
        notifyUser(ZVStringTable::format(47108, {m_node->getName()}), 2);
        return false;
    }
    IZVCmpObject element;
    m_node->getElement(element);
    if (ZVStateChartQueries::outermostStateChart(element.getObject())) return false;
    return IBrSingle::takeFrom(decision);
}

void IBrStateChartSingle::buildContextMenu(ZVBrowserMenu& menu)
{
    menu.append(std::string(ZVStringTable::get(49783)), ID_ZV_VIEW_DIAGRAM);
    menu.appendSeparator();
    if (ZVBrowserContext::isMergeStarted() && ZVStateChartQueries::isNestedStateChart(m_node->getObject()))
        IBrNode::buildContextMenu(menu);
    else
        IBrSingle::buildContextMenu(menu);
}
