#include "gemdi/diagrams/rows/IBrStateChartDouble.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserMenu.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/res/ZVStringTable.h"

bool IBrStateChartDouble::acceptsBrowserDecision()
{
    if (!m_node) return false;
    IZVCmpObject element;
    m_node->getElement(element);
    if (!ZVStateChartQueries::outermostStateChart(element.getObject())) return true;
    IZVTreeNode* parent = m_node->getParent();
    return parent && parent->isResolvable();
}

bool IBrStateChartDouble::isTakeFromBaseOffered() { return m_node && m_node->getBase().isValid(); }

void IBrStateChartDouble::buildContextMenu(ZVBrowserMenu& menu)
{
    menu.append(std::string(ZVStringTable::get(28021)), ID_ZV_VIEW_ALL_DIAGRAMS);
    menu.appendSeparator();
    IBrDiagramAbsDouble::buildContextMenu(menu);
}

void IBrStateChartDouble::showAttributes()
{
    showAttributesWithoutMerge(ZVBrowserContext::isOwnerDiagramMergedGraphically(m_node->getLeftElement()));
}
