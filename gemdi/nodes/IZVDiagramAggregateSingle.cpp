#include "gemdi/nodes/IZVDiagramAggregateSingle.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"

IZVDiagramAggregateSingle::IZVDiagramAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                                     IDObject* base, IZVTreeNode* diagramNode)
    : IZVTNSingle(element, side, parent, base), m_diagramNode(diagramNode)
{
}

IZVDiagramAggregateSingle::~IZVDiagramAggregateSingle() = default;

IDObject* IZVDiagramAggregateSingle::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    m_applied = true;
    buildChildren();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    // Static reactions are the statechart nodes' (they copy them into their merged state).
    m_mergedElement = manager->findMergedCounterpart(m_element);
    if (!m_mergedElement) return nullptr;
    manager->activateSide(m_side == 0);
    updateMergedElementAll(false, false, true, false);
    manager->addUnit(m_side == 0, m_mergedElement);
    createChildrenMergedElements();
    return m_mergedElement;
}
