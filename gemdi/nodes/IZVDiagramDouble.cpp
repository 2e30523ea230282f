#include "gemdi/nodes/IZVDiagramDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "platform/repository/PackedObject.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVDiagramDouble::IZVDiagramDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base)
    : IZVDiagramAbsDouble(left, right, parent, IZVCmpObject(base))
{
}

IZVDiagramDouble::~IZVDiagramDouble() = default;

void IZVDiagramDouble::addChild(std::unique_ptr<IZVTreeNode> child)
{
    if (!acceptGraphicChild(this, child)) return;
    IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(child.get());
    IZVTreeNode::addChild(std::move(child));
    if (graphic) graphic->setGraphicallyMergeable(true);
}

void IZVDiagramDouble::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, left, right, base] = *sides;
    if (m_matcher || CZVCmpNodeAggregateMatcher::hasWork(left, right, base)) {
        if (!m_matcher) m_matcher = std::make_unique<CZVCmpNodeAggregateMatcher>(*this);
        for (const SZVCmpNode& match : m_matcher->match(left, right, base)) {
            // The chart's items come as graphic-item nodes, the collaboration by itself below.
            if (IZVCGIFacade::isGraphic(match.getPresentElement())) continue;
            if (qlIsA<ICollaboration>(match.getPresentElement())) continue;
        if (qlIsA<ICollaboration>(match.getPresentElement())) continue;   // buildDiagramCollaborationNode's
            if (auto child = manager->createCollaborationNode(match, this, this))
                attachToParent(std::move(child), *this);
        }
    }
    buildGraphicNodes();
    markDifferingChildrenPending();
    if (!diagramAssociationsDisabled(0) && m_left && !m_left->isURorStub()) buildReferenceNodes(left, right, base);
}

void IZVDiagramDouble::buildGraphicNodes()
{
    buildDiagramCollaborationNode(this);
    buildDiagramGraphicNodes(this);
}

void IZVDiagramDouble::initDecision(bool automatic, bool ignoreGraphics)
{
    if (!automatic) m_resolved = IZVTNDouble::isEqual(ignoreGraphics);
    IZVDiagramAbsDouble::initDecision(automatic, ignoreGraphics);
}

IDObject* IZVDiagramDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    const bool wasApplied = m_applied;
    const bool graphically = isMergedGraphically();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IDObject* merged = m_mergedElement;
    if (!m_applied && manager) {
        m_applied = true;
        buildChildren();
        const bool left = isLeftTaken();
        IProject* project = manager->activateSide(left);
        if (INObject* recorded = graphically ? getMergedObject() : nullptr) {
            // The diagram the user merged graphically is the result itself, moved into its owner
            // by the parent: written once, with no working copy left behind. A result built
            // elsewhere (a save's scratch project, destroyed after the write) gets a copy, so the
            // merged diagram stays with its views.
            merged = recorded->GetMyProject() == manager->getMergeProject()
                         ? recorded
                         : copyElementToProject(recorded, recorded->GetMyProject());
        } else {
            merged = copyElementToResult();
            if (!merged) merged = copyElementToProject(left ? m_left : m_right, project);
            manager->addUnit(left, merged);
            manager->registerNode(merged, this);
            // A copy for a merge view takes its place first: its items then find their copies
            // instead of being copied into it a second time. So does a sequence diagram's copy in
            // a saved result, whose one-sided messages are elements of its collaboration.
            const bool sequenceResult = ZVMergePhase::buildingResult() && qlIsA<IMSC>(merged);
            if (ZVMergePhase::copyingDiagram() || sequenceResult) placeMergedCopy(merged);
        }
    }
    setMergedObject(merged);
    m_mergedElement = merged;
    if (!wasApplied && qlIsA<IAbsDiagram>(merged) && !graphically) createChildrenMergedElements();
    if (!wasApplied && graphically && ZVMergePhase::buildingResult())
        rebindDefaultPackage(qlCast<IAbsDiagram>(merged));
    return merged;
}

void IZVDiagramDouble::rebindDefaultPackage(IAbsDiagram* merged)
{
    // The diagram edited in the merge view names the decided side's default package: its
    // counterpart in the result, else the package itself (references bind by id, and the
    // package's copy may join the result after the diagram).
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    auto* decided = qlCast<IAbsDiagram>(isLeftTaken() ? m_left : m_right);
    ISubsystem* package = decided ? decided->getDefaultSubsystem() : nullptr;
    if (!merged || !manager || !package) return;
    auto* counterpart = qlCast<ISubsystem>(manager->findMergedCounterpart(package));
    merged->setDefaultSubsystem(counterpart ? counterpart : package);
}

void IZVDiagramDouble::placeMergedCopy(IDObject* copy)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    auto* unit = qlCast<IUnit>(copy);
    if (manager && unit && manager->getMergeProject() && unit->getOwner() != manager->getMergeProject())
        unit->doSetOwner(manager->getMergeProject());
    setMergedObject(copy);
}
