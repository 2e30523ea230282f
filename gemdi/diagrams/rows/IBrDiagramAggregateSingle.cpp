/*
 * Decides when a one-sided element owned by a diagram takes a decision and what its attribute grid
 * shows. takeFrom applies the same test that offers the decision, with no separate way round it
 * for static reactions.
 */
#include "gemdi/diagrams/rows/IBrDiagramAggregateSingle.h"

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"
#include "gemdi/diagrams/rows/ZVDiagramRowQueries.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/ZVDiagramNodes.h"

bool IBrDiagramAggregateSingle::acceptsBrowserDecision()
{
    // The base class must agree first; then either kind is enough, so a static reaction needs no
    // compared owner diagram.
    return IBrSingle::acceptsBrowserDecision() &&
           (ZVDiagramRowKinds::staticReaction(m_node) || ZVDiagramRowQueries::isDecidableInteractionElement(m_node));
}

bool IBrDiagramAggregateSingle::takeFrom(enumZVMergeSide decision)
{
    return acceptsBrowserDecision() && IBrSingle::takeFrom(decision);
}

void IBrDiagramAggregateSingle::showAttributes()
{
    if (!m_node) return;
    // This comes before the owner diagram is asked: an element left out of the merge shows an
    // empty grid either way.
    if (ZVBrowserContext::isMergeStarted() && !m_node->isIncluded()) {
        if (m_view) m_view->ShowEmptyAttributes();
        return;
    }
    showAttributesWithoutMerge(isOwnerDiagramMergedGraphically(m_node->getObject()));
}
