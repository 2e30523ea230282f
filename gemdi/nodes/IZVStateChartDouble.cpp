/*
 * Compares, decides and merges a statechart found on both sides. Children are paired by name maps
 * first, then come the default transitions of the root states, the root states' aggregates, the
 * owned diagrams and the references. The merge result is the graphically merged statechart, a copy
 * of the base or a copy of one side, and only a side's copy made here receives the children's
 * merged elements. A graphical merge keeps its statechart inside m_containerClass, and
 * checkGraphicMergeAllowed guards it when the statecharts inherit from others.
 */
#include "gemdi/nodes/IZVStateChartDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "gemdi/nodes/ZVTransitionPairing.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kDifferentBases = 29004;
constexpr unsigned kBasesNotMerged = 29006;

// Turns null into an empty IZVCmpObject, so a match can be filled without testing each side for
// absence first.
IZVCmpObject cmp(IDObject* element) { return element ? IZVCmpObject(element) : IZVCmpObject(); }

ITransition* defaultOf(ISCNode* state)
{
    auto* s = qlCast<IState>(state);
    return s ? s->getDefaultTransition() : nullptr;
}

// The statechart's diagram when the statechart owns it (a diagram beside it is its class's child).
IDObject* ownDiagram(IStateChart* statechart)
{
    IStateChartDiagram* diagram = statechart ? statechart->getStateChartDiagram() : nullptr;
    return diagram && diagram->getOwner() == statechart ? diagram : nullptr;
}

// The result is false in either case, so a check can end with this call; notify only decides
// whether the user sees the message.
bool refuse(bool notify, unsigned message)
{
    if (notify) notifyUserAndAsk(ZVSettingsAccess::loadResString(message), QlMB::OK | QlMB::IconError);
    return false;
}
} // namespace

IZVStateChartDouble::IZVStateChartDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base)
    : IZVDiagramAbsDouble(left, right, parent, cmp(base))
{
}

IZVStateChartDouble::~IZVStateChartDouble() = default;

void IZVStateChartDouble::addChild(std::unique_ptr<IZVTreeNode> child)
{
    // Noted before the move, which empties child. The pointer does not own the node;
    // getDiagramGraphics and recordStatechartGraphic work through it.
    if (child && qlIsA<IStateChartDiagram>(child->getLeftElement())) m_statechartDiagramNode = child.get();
    IZVDiagramAbsDouble::addChild(std::move(child));
}

void IZVStateChartDouble::doBuildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    auto* left = qlCast<IStateChart>(m_left);
    auto* right = qlCast<IStateChart>(m_right);
    auto* base = qlCast<IStateChart>(m_base.getObject());
    ISCNode* leftRoot = left ? left->getRootState() : nullptr;
    ISCNode* rightRoot = right ? right->getRootState() : nullptr;
    ISCNode* baseRoot = base ? base->getRootState() : nullptr;
    auto add = [&](const SZVCmpNode& match) {
        if (auto child = manager->createStatechartNode(match, this, this)) attachToParent(std::move(child), *this);
    };

    CZVMapOfNames leftMap(manager->getMode()), rightMap(manager->getMode()), baseMap(manager->getMode());
    buildStatechartNameMap(left, leftMap);
    buildStatechartNameMap(right, rightMap);
    if (base) buildStatechartNameMap(base, baseMap);
    for (const SZVCmpNode& match : matchNameMaps(&leftMap, &rightMap, base ? &baseMap : nullptr, false, false)) {
        IDObject* present = match.getPresentElement();
        const IZVCmpObject element(present);
        // The one element present stands for the whole match: it must be a state node, a swimlane
        // or a diagram aggregate, and isStatechartElementCompared must accept it too.
        const bool compared = (qlIsA<ISCNode>(present) || qlIsA<ISwimlane>(present) ||
                               isDiagramAggregateKind(present, present ? present->getOwner() : nullptr)) &&
                              isStatechartElementCompared(element);
        if (compared) {
            add(match);
            continue;
        }
        // A transition that leaves no state is in no state's outgoing list: paired here. A side's
        // (or the base's) that leaves a state is paired by that state.
        auto loose = [](const IZVCmpObject& side) {
            return ZVTransitionPairing::leavesNoState(side.getObject()) ? side : IZVCmpObject();
        };
        // Each side is filtered separately. If a transition leaves no state on the left but leaves
        // one on the right, only the left one is kept here.
        const SZVCmpNode here(loose(match.left), loose(match.right), loose(match.base));
        // A base transition alone makes a node only when neither side has the element. If a side
        // had it and was filtered out, its state pairs it, and a node here would be a second one.
        const bool onlyInBase = !match.left.isValid() && !match.right.isValid();
        if (here.left.isValid() || here.right.isValid() || (onlyInBase && here.base.isValid())) add(here);
    }
    // The default transitions are paired by their role, not by name, so differently named ones
    // still form one pair. Both roots are needed for this, whereas the aggregates below need only
    // one.
    if (leftRoot && rightRoot) {
        SZVCmpNode triple(cmp(defaultOf(leftRoot)), cmp(defaultOf(rightRoot)), cmp(defaultOf(baseRoot)));
        if (!triple.isEmpty()) add(triple);
    }
    if (leftRoot || rightRoot)
        for (const SZVCmpNode& match : matchElementAggregates(leftRoot, rightRoot, baseRoot, true)) add(match);
    // A diagram owned by something other than the statechart counts as absent, so the match may
    // have one side only. A diagram found just in the base makes no node.
    IDObject* leftDiagram = ownDiagram(left);
    IDObject* rightDiagram = ownDiagram(right);
    if (leftDiagram || rightDiagram) add(SZVCmpNode(cmp(leftDiagram), cmp(rightDiagram), cmp(ownDiagram(base))));
    buildListedStates(*this);
    markDifferingChildrenPending();
    PackedObjectHolder leftPack(m_left, PackMode::References);
    PackedObjectHolder rightPack(m_right, PackMode::References);
    PackedObjectHolder basePack(m_base.getObject(), PackMode::References);
    buildReferenceNodes(leftPack, rightPack, basePack);
}

IDObject* IZVStateChartDouble::createMergedElement()
{
    // Tested before inclusion, so a node that has been merged keeps answering with its result.
    if (m_applied) return m_mergedElement;
    if (!isIncluded()) return nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    // Set before the children are built and merged, so a call that comes back here does not start
    // a second copy.
    m_applied = true;
    buildChildren();
    bool left = m_decision != enumZVMergeSide::TakeRight;
    // Every decision but TakeRight starts from left. Reversed order swaps the side of an
    // unresolved node, and of an equal one that was not explicitly decided for left or right. A
    // resolved TakeLeft on differing sides stays left.
    if (isReverseDiffOrder() && (!isResolved() || (isEqual(false) && !m_decidedStructurally))) left = !left;
    IProject* source = manager->activateSide(left);
    const bool enhanced = isStateChartGraphicMergeEnhanced();
    // A nested statechart comes with its state's merged copy.
    IDObject* holder = enhanced && m_parent ? m_parent->getMergedElement() : nullptr;
    IDObject* merged = nullptr;
    bool copied = false;
    if (INObject* recorded = isMergedGraphically() ? getMergedObject() : nullptr) {
        // The statechart merged graphically is the result as it is; a result built elsewhere (a
        // save's scratch project) gets a copy, so that the merged one stays with its views.
        merged = recorded->GetMyProject() == manager->getMergeProject()
                     ? recorded
                     : copyElementToProject(recorded, recorded->GetMyProject());
    } else {
        // When this already delivers an element, copied stays false and the children are not
        // merged into it.
        merged = copyElementToResult();
        if (!merged) {
            // The base comes as it is; a side's copy gets its children's merged elements.
            if (m_decision == enumZVMergeSide::TakeBase && m_base.getObject()) {
                merged = copyIntoMergeProject(m_base.getObject(), manager->getBaseProject(), holder);
            } else {
                // TakeBase without a base object also ends up here and copies a side.
                merged = copyIntoMergeProject(left ? m_left : m_right, source, holder);
                copied = merged != nullptr;
            }
        }
        // Only a result from this branch is recorded. A copy made of the graphically merged
        // statechart is not, so getMergedObject keeps naming the merged one.
        setMergedObject(merged);
    }
    m_mergedElement = merged;
    // m_applied remains set after a failed copy, so later calls return null without trying again.
    if (!merged) return nullptr;
    manager->addUnit(left, merged);
    manager->registerNode(merged, this);
    // The index gets 0 for a copy of the left side, 1 for the right, and -1 when the result is not
    // a side's copy made here.
    if (enhanced) indexMergedCopy(merged, copied ? (left ? 0 : 1) : -1);
    if (copied) {
        if (enhanced)
            mergeElementsIntoCopy(*this, merged);
        else
            createChildrenMergedElements();
    }
    return merged;
}

void IZVStateChartDouble::setDecision(enumZVMergeSide decision, bool flag)
{
    switch (decision) {
    case enumZVMergeSide::TakeLeft:
    case enumZVMergeSide::TakeRight:
        // Keeps createMergedElement from swapping the side of an equal pair when the difference
        // order is reversed.
        m_decidedStructurally = true;
        IZVDiagramAbsDouble::setDecision(decision, flag);
        return;
    case enumZVMergeSide::TakeBase: {
        // A refusal the user asked for is shown; an automatic one stays silent.
        if (!m_base.getObject() || !checkGraphicMergeAllowed(!flag)) return;
        if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
        // Set before the diagram is opened, so that opening runs under the base decision. A
        // refusal above returns earlier and leaves the former decision in place.
        m_decision = enumZVMergeSide::TakeBase;
        openMergedDiagram();
        return;
    }
    default:
        return;
    }
}

IZVDiagramGraphics* IZVStateChartDouble::getDiagramGraphics()
{
    // Null as long as no diagram child has been added, since the cast passes a null pointer
    // through.
    return dynamic_cast<IZVDiagramGraphics*>(m_statechartDiagramNode);
}

bool IZVStateChartDouble::isResolvable()
{
    // When an outermost statechart is found for the left element, the parent node gives the
    // answer, and a node without a parent is resolvable.
    if (getOutermostStateChart(m_left)) return !m_parent || m_parent->isResolvable();
    return IZVDiagramAbsDouble::isResolvable();
}

bool IZVStateChartDouble::canMergeGraphically(bool notify)
{
    // The chain stops at the first refusal, so the check of the inherited statecharts adds no
    // message after the base class has refused.
    return IZVDiagramAbsDouble::canMergeGraphically(notify) && checkGraphicMergeAllowed(notify) && qlIsA<IStateChart>(m_left);
}

bool IZVStateChartDouble::checkGraphicMergeAllowed(bool notify)
{
    auto* left = qlCast<IStateChart>(m_left);
    auto* right = qlCast<IStateChart>(m_right);
    if (!left || !right) return true;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const bool leftInherits = left->inheritsFromStateChart();
    const bool rightInherits = right->inheritsFromStateChart();
    // One side inheriting while the other does not is refused. When neither inherits, there is no
    // further condition.
    if (leftInherits != rightInherits) return refuse(notify, kDifferentBases);
    if (!leftInherits) return true;
    // The inherited statecharts are compared through their tree nodes, because left and right
    // refer to different objects. They count as the same base when findNode gives one node for
    // both.
    IZVTreeNode* leftBase = manager ? manager->findNode(left->getInheritsFrom()) : nullptr;
    IZVTreeNode* rightBase = manager ? manager->findNode(right->getInheritsFrom()) : nullptr;
    if (leftBase != rightBase) return refuse(notify, kDifferentBases);
    auto* basePair = dynamic_cast<IZVStateChartDouble*>(leftBase);
    // An inherited statechart whose node is not a pair sets no condition. A pair must have been
    // merged graphically first, because createMergedDiagramFrom links this container class to the
    // one of that pair.
    if (!basePair || basePair->isMergedGraphically()) return true;
    return refuse(notify, kBasesNotMerged);
}

bool IZVStateChartDouble::isMergedGraphically()
{
    if (!IZVDiagramAbs::isMergedGraphically()) return false;
    // A container class is made only by this node's own graphical merge. Without one, the recorded
    // statechart must have an instance state, and the nearest enclosing statechart pair decides;
    // the question can climb through several nested pairs, and with none above the answer is
    // false.
    if (m_containerClass) return true;
    auto* recorded = qlCast<IStateChart>(getMergedObject());
    if (!recorded || !recorded->getInstanceState()) return false;
    for (IZVTreeNode* up = m_parent; up; up = up->getParent())
        if (auto* pair = dynamic_cast<IZVStateChartDouble*>(up)) return pair->isMergedGraphically();
    return false;
}

void IZVStateChartDouble::placeMergedCopy(IDObject* copy)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IProject* project = manager ? manager->getMergeProject() : nullptr;
    ISubsystem* package = project ? project->getDefaultSubsystem() : nullptr;
    if (!m_containerClass || !copy) return;
    // The class goes into the default package first, then the copy into the class, and a move is
    // skipped where the owner is already right. Without a default package the class stays where it
    // is, but still receives the copy.
    if (package && m_containerClass->getOwner() != package) m_containerClass->moveTo(package);
    if (copy->getOwner() != m_containerClass) copy->moveTo(m_containerClass);
}

void IZVStateChartDouble::createMergedDiagramFrom(IDObject* source)
{
    auto* statechart = qlCast<IStateChart>(source);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!statechart || !manager) return;
    // The container class must exist before the base class copies the diagram, because
    // placeMergedCopy does nothing without it. A later call reuses the class together with its
    // name.
    if (!m_containerClass) {
        m_containerClass = qlCast<IClass>(elementFromString(IClass::staticMetaClass().userName()));
        if (!m_containerClass) return;
        if (m_parent) m_containerClass->setName(m_parent->getMergedName());
    }
    // The copy goes into the container class as soon as it is made (placeMergedCopy).
    IZVDiagramAbsDouble::createMergedDiagramFrom(source);
    INObject* merged = getMergedObject();
    if (!merged) return;
    recordStatechartGraphic(statechart);
    // Does nothing when placeMergedCopy has already moved the statechart into the class.
    if (merged->getOwner() != m_containerClass) merged->moveTo(m_containerClass);
    // Repeats the inheritance of the source between the container classes: this one becomes a
    // subclass of the inherited pair's container. No link is made when the inherited statechart
    // has no pair node or that pair has no container class.
    if (IStateChart* inherited = statechart->getInheritsFrom())
        if (auto* basePair = dynamic_cast<IZVStateChartDouble*>(manager->findNode(inherited)))
            if (IClass* baseContainer = basePair->getContainerClass()) {
                baseContainer->reregisterAllIds();
                baseContainer->doAddSubclass(m_containerClass);
            }
}

void IZVStateChartDouble::recordStatechartGraphic(IStateChart* source)
{
    IDObject* graphic = IZVCGIFacade::findStateChartGraphic(getMergedDiagram());
    ISCNode* root = source->getRootState();
    // If one of these is absent, nothing is recorded and the merged diagram stays as it is.
    if (!graphic || !root || !m_statechartDiagramNode) return;
    // The item pair that shows the source's root state stands for the statechart's own graphic.
    IZVChildrenIterator it(m_statechartDiagramNode, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        auto* pair = dynamic_cast<IZVCGIObjectDouble*>(child);
        if (!pair) continue;
        // The source may be the left, right or base statechart, so all three graphics of a pair
        // are tried. Comparing with the source's own root state picks the fitting one, and the
        // first hit ends the search.
        for (IDObject* shown : {pair->getLeftGraphic(), pair->getRightGraphic(), pair->getBaseGraphic()})
            if (shown && IZVCGIFacade::getModelObject(shown) == root) {
                pair->setGraphicallyMergedElement(IZVCmpObject(graphic));
                return;
            }
    }
}
