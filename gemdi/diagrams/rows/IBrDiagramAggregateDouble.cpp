/*
 * Restricts the decisions of a matched element owned by a diagram, and tells the attribute grid
 * whether that diagram is merged graphically, judged by the left element.
 */
#include "gemdi/diagrams/rows/IBrDiagramAggregateDouble.h"

#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"
#include "gemdi/diagrams/rows/ZVDiagramRowQueries.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/nodes/ZVDiagramNodes.h"

bool IBrDiagramAggregateDouble::acceptsBrowserDecision()
{
    return IBrDouble::acceptsBrowserDecision() && ZVDiagramRowQueries::isDecidableInteractionElement(m_node);
}

bool IBrDiagramAggregateDouble::takeFrom(enumZVMergeSide decision)
{
    // A static reaction goes straight to the base class, even where acceptsBrowserDecision answers
    // false for it.
    if (!ZVDiagramRowKinds::staticReaction(m_node) && !acceptsBrowserDecision()) return false;
    return IBrDouble::takeFrom(decision);
}

void IBrDiagramAggregateDouble::showAttributes()
{
    showAttributesWithoutMerge(m_node && isOwnerDiagramMergedGraphically(m_node->getLeftElement()));
}
