/*
 * Merges and builds swim lane nodes, for pairs and for single lanes alike. In the enhanced
 * statechart mode the governing statechart is merged before the lane itself; otherwise the lane
 * goes straight to its aggregate base class. Children come from the shared aggregate and reference
 * build.
 */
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

void IZVSwimLaneDouble::doBuildChildren() { buildAggregatesAndReferences(); }

IZVSwimLaneSingle::~IZVSwimLaneSingle() = default;

IDObject* IZVSwimLaneSingle::createMergedElement()
{
    if (isStateChartGraphicMergeEnhanced()) mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVSCAggregateSingle::createMergedElement();
}

void IZVSwimLaneSingle::doBuildChildren() { buildAggregatesAndReferences(); }
