/*
 * Shows a one-sided graphic item by its merge state: a decidable row's text tells whether the item
 * is included, and the icon depends on its side and on whether it is resolved.
 */
#include "gemdi/diagrams/rows/IBrCGIObjectSingle.h"

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"

IBrCGIObjectSingle::IBrCGIObjectSingle(CDBrowserViewModel* view, IZVCGIObjectSingle* node, std::uint32_t side)
    : IBrCGIObject(view, node), m_side(side)
{
}

std::string IBrCGIObjectSingle::getText()
{
    std::string text;
    getGraphicName(text, true);
    if (m_node && isDecidable()) text = IBrNodeTexts::withInclusionPrefix(m_node->isIncluded(), text);
    decorateText(text);
    return text;
}

int IBrCGIObjectSingle::getStateIcon() { return m_node ? sideMark(m_side, m_node->isResolved()) : 0; }

void IBrCGIObjectSingle::showAttributes()
{
    // The grid is emptied only for a decidable item left out of a started merge; before the merge,
    // or on an undecidable row, an item that is not included still shows its attributes.
    if (m_node && ZVBrowserContext::isMergeStarted() && !m_node->isIncluded() && isDecidable()) {
        if (m_view) m_view->ShowEmptyAttributes();
        return;
    }
    IBrCGIObject::showAttributes();
}
