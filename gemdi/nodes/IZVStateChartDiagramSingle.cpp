/*
 * Builds the node of a statechart's diagram that exists on one side, diagram elements first and
 * graphic items after them. It also defines the marking shared with the two-sided diagram node,
 * which lets graphic items be merged graphically in the enhanced mode only.
 */
#include "gemdi/nodes/IZVStateChartDiagramSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/PackedObject.h"

void markStateChartGraphicChild(IZVTreeNode* child)
{
    // Children that are not graphic items give null here and are left as they are.
    if (IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(child))
        graphic->setGraphicallyMergeable(isStateChartGraphicMergeEnhanced());
}

IZVStateChartDiagramSingle::~IZVStateChartDiagramSingle() = default;

void IZVStateChartDiagramSingle::addChild(std::unique_ptr<IZVTreeNode> child)
{
    IZVTreeNode* node = child.get();
    // Calls IZVTreeNode directly, so an addChild of a class in between would not run.
    IZVTreeNode::addChild(std::move(child));
    markStateChartGraphicChild(node);
}

void IZVStateChartDiagramSingle::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, element, base] = *sides;
    for (const SZVCmpNode& match : matchAggregates(element, base, true))
        if (auto child = manager->createCollaborationNode(match, this, getDiagramNode()))
            attachToParent(std::move(child), *this);
    buildDiagramGraphicNodes(this);
    markDifferingChildrenPending();
}
