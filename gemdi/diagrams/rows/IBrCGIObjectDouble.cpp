/*
 * Builds the text and state icon of an item's pair: the left name, with a plus in front while the
 * row is decidable, and a mark chosen by whether the pair is resolved.
 */
#include "gemdi/diagrams/rows/IBrCGIObjectDouble.h"

#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"

IBrCGIObjectDouble::IBrCGIObjectDouble(CDBrowserViewModel* view, IZVCGIObjectDouble* node) : IBrCGIObject(view, node) {}

std::string IBrCGIObjectDouble::getText()
{
    std::string text;
    getGraphicName(text, true);
    if (isDecidable()) text = "+" + text;
    decorateText(text);
    return text;
}

int IBrCGIObjectDouble::getStateIcon()
{
    // Equal pairs get 0, as do all pairs while marks are switched off.
    if (!m_node || isEqual() || !ZVBrowserContext::showsMarks()) return 0;
    return m_node->isResolved() ? ZVProductIcon::BothSidesResolved : ZVProductIcon::BothSides;
}
