/*
 * Adapts the matched diagram's row to statecharts: nesting decides whether it accepts a decision,
 * and a valid base whether Take from Base is offered.
 */
#include "gemdi/diagrams/rows/IBrStateChartDouble.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/fx/CMenu.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/res/ZVStringTable.h"

bool IBrStateChartDouble::acceptsBrowserDecision()
{
    if (!m_node) return false;
    IZVCmpObject element;
    m_node->getElement(element);
    // With no enclosing statechart the row decides for itself. A nested one depends on its parent
    // node: it accepts only if there is a parent and that parent is resolvable.
    if (!ZVStateChartQueries::outermostStateChart(element.getObject())) return true;
    IZVTreeNode* parent = m_node->getParent();
    return parent && parent->isResolvable();
}

bool IBrStateChartDouble::isTakeFromBaseOffered() { return m_node && m_node->getBase().isValid(); }

void IBrStateChartDouble::buildContextMenu(CMenu& menu)
{
    // Added before the parent class builds its part, so the entry for merging graphically comes
    // below it.
    menu.AppendItem(ID_ZV_VIEW_ALL_DIAGRAMS, std::string(ZVStringTable::get(28021)));
    menu.AppendSeparator();
    IBrDiagramAbsDouble::buildContextMenu(menu);
}

void IBrStateChartDouble::showAttributes()
{
    showAttributesWithoutMerge(ZVBrowserContext::isOwnerDiagramMergedGraphically(m_node->getLeftElement()));
}
