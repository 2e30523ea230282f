/*
 * Merges a statechart element that exists on both sides, in one of two ways. In the enhanced mode
 * the base class makes the merged element. In legacy merge the node looks up its counterpart in
 * the governing statechart's merged element, writes its shown values there, lets its children
 * merge, and returns null. Children come from matching the packed aggregates of left, right and
 * base, followed by the reference nodes.
 */
#include "gemdi/nodes/IZVSCAggregateDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/PackedObject.h"
#include "gemdi/nodes/ZVStatechartMerge.h"

IZVSCAggregateDouble::IZVSCAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                                           IZVTreeNode* diagramNode)
    : IZVCollaborationAggregateDouble(left, right, parent, base, diagramNode)
{
}

IZVSCAggregateDouble::~IZVSCAggregateDouble() = default;

IDObject* IZVSCAggregateDouble::createMergedElement()
{
    if (isStateChartGraphicMergeEnhanced()) return IZVCollaborationAggregateDouble::createMergedElement();
    if (!isIncluded() || m_applied) return m_applied ? m_mergedElement : nullptr;
    // Set before the children are built and merged, so a call that comes back to this node takes
    // the exit above and does not write the values twice.
    m_applied = true;
    buildChildren();
    IDObject* merged = mergeAttributesIntoCounterpart();
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) {
        const bool left = isLeftTaken();
        manager->activateSide(left);
        if (merged) manager->addUnit(left, merged);
    }
    createChildrenMergedElements();
    // The decided side's element in the copied statechart stands for the node graphically.
    IZVTreeNode* governing = getDiagramNode();
    // Left serves for every decision but TakeRight, so a node that takes the base is also
    // represented by its left element's counterpart.
    setGraphicallyMergedObject(ZVStatechartMerge::findCounterpart(governing ? governing->getMergedElement() : nullptr,
                                                                  m_decision == enumZVMergeSide::TakeRight ? m_right
                                                                                                           : m_left));
    // The values went into an element the statechart copy already contains, so there is no new
    // element to hand back.
    return nullptr;
}

IDObject* IZVSCAggregateDouble::mergeAttributesIntoCounterpart()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    IZVTreeNode* governing = getDiagramNode();
    // The governing node's side is used, not this node's own. If the statechart takes left, m_left
    // is looked up even when this element was decided for right.
    const bool left = governing ? governing->isLeftTaken() : isLeftTaken();
    IDObject* statechart = governing ? governing->getMergedElement() : nullptr;
    return ZVStatechartMerge::writeShownValues(*this, ZVStatechartMerge::findCounterpart(statechart, left ? m_left : m_right));
}

void IZVSCAggregateDouble::buildAggregatesAndReferences()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, left, right, base] = *sides;
    // The governing diagram node is passed down unchanged, so nested elements search for their
    // counterparts in the same statechart as this one.
    for (const SZVCmpNode& match : matchAggregates(left, right, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes(left, right, base);
}
