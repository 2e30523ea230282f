/*
 * Connects the diagram and graphic-item node classes to the factory and holds the merge and lookup
 * steps they share. Registration also brings in the collaboration nodes, because a diagram's
 * collaboration is compared as a child of the diagram node. That child is built from the
 * collaborations of the left, right and base diagrams. The merge helpers work through the global
 * manager, and the owner queries go through the compared diagram found for an element.
 */
#include "gemdi/nodes/ZVDiagramNodes.h"

#include <memory>
#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVDiagramAggregateSingle.h"
#include "gemdi/nodes/IZVDiagramDouble.h"
#include "gemdi/nodes/IZVDiagramSingle.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "gemdi/nodes/ZVNodeMakers.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
// An empty slot means the setting has not been read since the start or since the last reset.
std::optional<bool> g_associationsDisabled[2];   // the pair's and the one-sided node's


std::unique_ptr<IZVTreeNode> makeAggregatePair(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                                               IZVTreeNode* diagramNode)
{
    return std::make_unique<IZVDiagramAggregateDouble>(left, right, parent, base, diagramNode);
}

std::unique_ptr<IZVTreeNode> makeAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                                 IDObject* base, IZVTreeNode* diagramNode)
{
    return std::make_unique<IZVDiagramAggregateSingle>(element, side, parent, base, diagramNode);
}
} // namespace

IDObject* mergeIntoDiagramCopy(IZVTreeNode& node, IDObject* counterpart, bool left)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a counterpart or a manager nothing is written, and the caller gets its own argument
    // back.
    if (!counterpart || !manager) return counterpart;
    // The side is activated before the attributes are written, since they are to be seen from that
    // side. The children come last, when their owner already has its values and is listed as a
    // unit.
    manager->activateSide(left);
    node.updateMergedElementAll(false, false, true, false);
    manager->addUnit(left, counterpart);
    node.createChildrenMergedElements();
    return counterpart;
}

IDObject* findInMergedDiagramCopy(IZVTreeNode* diagramNode, const IDObject* element)
{
    // A diagram node's answer is final, even when it is null; the global lookup serves only nodes
    // that are no diagram.
    if (IZVDiagramAbs* diagram = IZVDiagramAbs::fromNode(diagramNode)) return diagram->findMergedCopy(element);
    return CZeltaVineManager::findGlobalMergedCounterpart(element);
}

void registerDiagramNodes()
{
    IZVFactory::installNodeMakers(ZVNodeKind::Diagram, makePairNode<IZVDiagramDouble>, makeSingleNode<IZVDiagramSingle>);
    // Sequence diagrams get a class of their own only for pairs; no one-sided maker is supplied
    // for that kind.
    IZVFactory::installNodeMakers(ZVNodeKind::SequenceDiagram, makePairNode<IZVSeqDiagramDouble>, nullptr);
    IZVFactory::installNodeMakers(ZVNodeKind::GraphicItem, makePairNode<IZVCGIObjectDouble>,
                                  makeSingleNode<IZVCGIObjectSingle>);
    IZVFactory::installDiagramAggregateMakers(makeAggregatePair, makeAggregateSingle);
    registerCollaborationNodes();
    // Running this once per process keeps a second registration from adding the reset callback
    // again.
    static const bool cached = [] {
        CZeltaVineManager::addProcessCache([] {
            for (auto& slot : g_associationsDisabled) slot.reset();
        });
        return true;
    }();
    (void)cached;
}

bool diagramAssociationsDisabled(int slot)
{
    // Slot 0 picks the first cache entry and any other number the second, so a slot of 5 reads
    // entry 1 and cannot leave the array.
    return ZVSettingsAccess::isGeneralSettingOnCached(g_associationsDisabled[slot == 0 ? 0 : 1],
                                                      "DisableDiagramAssociations");
}

IDObject* getDiagramCollaboration(IDObject* diagram)
{
    // A sequence diagram refers to its collaboration directly, while a collaboration diagram owns
    // it, so there the first collaboration among the aggregates is taken.
    if (auto* msc = qlCast<IMSC>(diagram)) return msc->getCollaboration();
    if (qlIsA<ICollaborationDiagram>(diagram))
        for (auto& a : diagram->aggregates())
            if (qlIsA<ICollaboration>(a.get())) return a.get();
    return nullptr;
}

void buildDiagramCollaborationNode(IZVTreeNode* diagramNode)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !diagramNode) return;
    SZVCmpNode match;
    match.base = IZVCmpObject(getDiagramCollaboration(diagramNode->getBase().getObject()));
    match.right = IZVCmpObject(getDiagramCollaboration(diagramNode->getRightElement()));
    match.left = IZVCmpObject(getDiagramCollaboration(diagramNode->getLeftElement()));
    // One filled side is enough to go on; only when left, right and base all lack a collaboration
    // is no node made.
    if (match.isEmpty()) return;
    // The manager may return no node, and then the diagram node stays as it was. Otherwise
    // ownership moves into the tree.
    if (auto child = manager->createCollaborationNode(match, diagramNode, diagramNode))
        IZVTreeNode::attachToParent(std::move(child), *diagramNode);
}

bool isOwnerDiagramMergedGraphically(IDObject* element)
{
    // A null element answers false without a lookup, as does an element for which no compared
    // diagram is found.
    IZVDiagramAbs* diagram = element ? IZVDiagramAbs::findForElement(IZVCmpObject(element)) : nullptr;
    return diagram && diagram->isMergedGraphically();
}

bool hasComparedOwnerDiagram(IDObject* element)
{
    return element && IZVDiagramAbs::findForElement(IZVCmpObject(element)) != nullptr;
}
