#include "gemdi/nodes/IZVSCAggregateSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/PackedObject.h"
#include "gemdi/nodes/ZVStatechartMerge.h"

IZVSCAggregateSingle::IZVSCAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                           IDObject* base, IZVTreeNode* diagramNode)
    : IZVCollaborationAggregateSingle(element, side, parent, base, diagramNode)
{
}

IZVSCAggregateSingle::~IZVSCAggregateSingle() = default;

IDObject* IZVSCAggregateSingle::createMergedElement()
{
    // Legacy merge: the statechart copy of the chosen side is the merge.
    if (!isStateChartGraphicMergeEnhanced()) return nullptr;
    if (!isIncluded() || m_applied) return m_applied ? m_mergedElement : nullptr;
    m_applied = true;
    IZVTreeNode* governing = getDiagramNode();
    IDObject* statechart = governing ? governing->createMergedElement() : nullptr;
    m_mergedElement = ZVStatechartMerge::copyIntoMergedStatechart(*this, statechart);
    return nullptr;
}

void IZVSCAggregateSingle::buildAggregatesAndReferences()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, element, base] = *sides;
    for (const SZVCmpNode& match : matchAggregates(element, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes(element, base);
}
