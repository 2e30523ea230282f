#include "gemdi/nodes/IZVDiagramAggregateDouble.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"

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
    m_applied = true;
    buildChildren();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    const bool left = isLeftTaken();
    // Only into the copy the diagram brought along: without one there is nothing to merge into.
    m_mergedElement = manager->findMergedCounterpart(left ? m_left : m_right);
    if (!m_mergedElement) return nullptr;
    manager->activateSide(left);
    updateMergedElementAll(false, false, true, false);
    manager->addUnit(left, m_mergedElement);
    createChildrenMergedElements();
    return m_mergedElement;
}
