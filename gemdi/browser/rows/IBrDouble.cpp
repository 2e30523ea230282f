#include "gemdi/browser/rows/IBrDouble.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserMenu.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/res/ZVStringTable.h"

IZVTreeNode* IBrDouble::getTreeNode() const { return m_node; }

std::string IBrDouble::getText()
{
    std::string text;
    if (ZVBrowserContext::isMergeStarted()) m_node->getAttributeValue(text);
    else text = m_node->getName();
    if (text.empty()) text = unnamedText(m_node);
    if (isDecidable()) text = "+" + text;
    decorateText(text);
    return text;
}

int IBrDouble::getStateIcon()
{
    if (isEqual() || !ZVBrowserContext::showsMarks()) return 0;
    return m_node->isResolved() ? ZVProductIcon::BothSidesResolved : ZVProductIcon::BothSides;
}

void IBrDouble::buildContextMenu(ZVBrowserMenu& menu)
{
    const bool nestedStatechart = ZVStateChartQueries::isNestedStateChart(m_node->getLeftElement());
    // An equal diagram merged graphically can still be taken whole from a side.
    auto* diagram = dynamic_cast<IZVDiagramAbsDouble*>(m_node);
    const bool differs = !isEqual() || (diagram && diagram->isMergedGraphically());
    if (!nestedStatechart && ZVBrowserContext::isMergeStarted() && differs && acceptsBrowserDecision()) {
        menu.append(std::string(ZVStringTable::get(28076)), ID_ZV_TAKE_FROM_RIGHT);
        menu.append(std::string(ZVStringTable::get(28075)), ID_ZV_TAKE_FROM_LEFT);
        if (isTakeFromBaseOffered()) menu.append(std::string(ZVStringTable::get(28085)), ID_ZV_TAKE_FROM_BASE);
        menu.appendSeparator();
    }
    IBrNode::buildContextMenu(menu);
}
