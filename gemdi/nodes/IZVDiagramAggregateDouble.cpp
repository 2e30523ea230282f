/*
 * Merges a pair of elements inside a diagram without creating anything itself: it finds the taken
 * side's counterpart in the copy merged by the diagram node and hands it to mergeIntoDiagramCopy.
 */
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVDiagramNodes.h"

IZVDiagramAggregateDouble::IZVDiagramAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                                     IDObject* base, IZVTreeNode* diagramNode)
    : IZVTNDouble(left, right, parent, base), m_diagramNode(diagramNode)
{
}

IZVDiagramAggregateDouble::~IZVDiagramAggregateDouble() = default;

IDObject* IZVDiagramAggregateDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    // Set before the children are built, so a repeated call returns the stored element, which is
    // null if no counterpart was found.
    m_applied = true;
    buildChildren();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    const bool left = isLeftTaken();
    // Only into the copy the diagram brought along: without one there is nothing to merge into.
    m_mergedElement = findInMergedDiagramCopy(m_diagramNode, left ? m_left : m_right);
    return mergeIntoDiagramCopy(*this, m_mergedElement, left);
}
