/*
 * Handles a statechart element that exists on one side only. In legacy merge it makes nothing,
 * because the copied statechart is already the result. In the enhanced merge the base class makes
 * the element, unless it is excluded and the diagram's merged copy does not hold this side. Child
 * nodes are matched from the packed aggregates and the references follow.
 */
#include "gemdi/nodes/IZVSCAggregateSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "platform/repository/PackedObject.h"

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
    if (isLeftOutOfOtherSidesCopy()) return nullptr;
    return IZVCollaborationAggregateSingle::createMergedElement();
}

bool IZVSCAggregateSingle::isLeftOutOfOtherSidesCopy()
{
    // The shortcut is for excluded nodes during copying or building. An included element goes on
    // to the base class even when the copy lacks its side.
    if (m_applied || isIncluded() || !ZVMergePhase::copyingOrBuilding()) return false;
    IZVDiagramAbs* diagram = IZVDiagramAbs::fromNode(getDiagramNode());
    if (!diagram || diagram->mergedCopyHolds(m_side)) return false;
    // Marking the node merged makes a second call return false at the first test and go on to the
    // base class.
    m_applied = true;
    m_mergedElement = nullptr;
    return true;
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
