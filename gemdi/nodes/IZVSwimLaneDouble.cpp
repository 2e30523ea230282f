#include "gemdi/nodes/IZVSwimLaneDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "platform/repository/PackedObject.h"

IZVSwimLaneDouble::~IZVSwimLaneDouble() = default;

IDObject* IZVSwimLaneDouble::createMergedElement()
{
    if (isStateChartGraphicMergeEnhanced()) mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVSCAggregateDouble::createMergedElement();
}

void IZVSwimLaneDouble::buildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    PackedObjectHolder left(m_left, PackMode::Children);
    PackedObjectHolder right(m_right, PackMode::Children);
    PackedObjectHolder base(m_base.getObject(), PackMode::Children);
    for (const SZVCmpNode& match : matchAggregates(left, right, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes(left, right, base);
}

IZVSwimLaneSingle::~IZVSwimLaneSingle() = default;

IDObject* IZVSwimLaneSingle::createMergedElement()
{
    if (isStateChartGraphicMergeEnhanced()) mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVSCAggregateSingle::createMergedElement();
}

void IZVSwimLaneSingle::buildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    PackedObjectHolder element(m_element, PackMode::Children);
    PackedObjectHolder base(m_base.getObject(), PackMode::Children);
    for (const SZVCmpNode& match : matchAggregates(element, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes(element, base);
}
