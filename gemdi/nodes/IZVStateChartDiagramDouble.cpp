/*
 * Builds and merges the node of a statechart's diagram that exists on both sides. Matched diagram
 * elements come first, then the graphic items; addChild filters what comes in and marks graphic
 * items with the merge mode. In the enhanced merge the node makes no element of its own and only
 * has its children merged, while legacy merge uses the base class.
 */
#include "gemdi/nodes/IZVStateChartDiagramDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVStateChartDiagramSingle.h"
#include "platform/repository/PackedObject.h"

IZVStateChartDiagramDouble::~IZVStateChartDiagramDouble() = default;

void IZVStateChartDiagramDouble::addChild(std::unique_ptr<IZVTreeNode> child)
{
    if (!acceptGraphicChild(this, child)) return;
    // Kept because the move empties child, and marking follows once the node has been added.
    IZVTreeNode* node = child.get();
    IZVSCAggregateDouble::addChild(std::move(child));
    markStateChartGraphicChild(node);
}

void IZVStateChartDiagramDouble::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, left, right, base] = *sides;
    for (const SZVCmpNode& match : matchAggregates(left, right, base, true))
        if (auto child = manager->createCollaborationNode(match, this, this)) attachToParent(std::move(child), *this);
    buildDiagramGraphicNodes(this);
    markDifferingChildrenPending();
}

IDObject* IZVStateChartDiagramDouble::createMergedElement()
{
    if (!isStateChartGraphicMergeEnhanced()) return IZVSCAggregateDouble::createMergedElement();
    if (isIncluded() && !m_applied) {
        // Set first, so the children are merged once however often this is called.
        m_applied = true;
        createChildrenMergedElements();
    }
    return nullptr;
}
