#include "gemdi/nodes/IZVDiagramAggregateSingle.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVDiagramNodes.h"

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
    return mergeIntoDiagramCopy(*this, m_mergedElement, m_side == 0);
}
