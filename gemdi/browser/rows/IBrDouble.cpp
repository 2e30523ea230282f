/*
 * Shows a row whose element exists on both sides: its text, its state mark and the decision
 * entries of its menu. The text is built in layers, from the raw name through the fallback and the
 * inclusion sign to the decorations. The merge state and mark settings come from the shared
 * browser context, so the same row reads differently once a merge has started.
 */
#include "gemdi/browser/rows/IBrDouble.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/fx/CMenu.h"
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
    // The fallback is tested before the sign is added, because "+" would make an empty name look
    // filled. A default transition without a name thus becomes "+(default transition)" while it is
    // decidable.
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

void IBrDouble::buildContextMenu(CMenu& menu)
{
    const bool nestedStatechart = ZVStateChartQueries::isNestedStateChart(m_node->getLeftElement());
    // An equal diagram merged graphically can still be taken whole from a side.
    auto* diagram = dynamic_cast<IZVDiagramAbsDouble*>(m_node);
    const bool differs = !isEqual() || (diagram && diagram->isMergedGraphically());
    // The side entries stand above the common ones, so the base menu is appended last.
    // acceptsBrowserDecision also refuses nodes that cannot be resolved and elements whose owner
    // diagram was merged graphically.
    if (!nestedStatechart && ZVBrowserContext::isMergeStarted() && differs && acceptsBrowserDecision()) {
        menu.AppendItem(ID_ZV_TAKE_FROM_RIGHT, std::string(ZVStringTable::get(28076)));
        menu.AppendItem(ID_ZV_TAKE_FROM_LEFT, std::string(ZVStringTable::get(28075)));
        if (isTakeFromBaseOffered()) menu.AppendItem(ID_ZV_TAKE_FROM_BASE, std::string(ZVStringTable::get(28085)));
        menu.AppendSeparator();
    }
    IBrNode::buildContextMenu(menu);
}
