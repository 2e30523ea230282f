/*
 * Carries decisions and merges along the dependencies between diagram elements.
 * collectDependencies records who follows and who refers to whom, and checkDecisionDependencies
 * uses the referencing nodes to refuse an exclusion. decideAndApplyAll merges a node, then its
 * graphic items, then its dependents. For an included element, mergeIncluded finds or makes the
 * merged copy, with ZVMergePhase choosing between the two, and finishMerge registers and writes
 * it. The lists hold plain pointers, so the listed nodes must outlive their use here.
 */
#include "gemdi/nodes/IZVCollaborationAggregate.h"

#include <algorithm>
#include <string>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/Undoer.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kIncludeOneSided = 29017;
constexpr unsigned kExcludeReferenced = 29018;
constexpr unsigned kIncludeFromLeft = 29019;
constexpr unsigned kIncludeFromRight = 29020;
constexpr const char* kDefaultTransition = "defaultTransition";

CZeltaVineManager* manager() { return CZeltaVineManager::getGlobal(); }


// The graphic-item node's item in the merged diagram: its recorded copy, else its merged element.
IDObject* mergedItemOf(IZVTreeNode* graphic)
{
    IZVMergingGraphically* part = IZVMergingGraphically::fromNode(graphic);
    IDObject* item = part ? part->getGraphicallyMergedElement() : nullptr;
    return item ? item : graphic->getMergedElement();
}

// The item is resolved to its model object first, so the test is on the metaclass of what the item
// displays, not of the item itself. A node that is no graphic item gives false.
template <class T> bool showsA(IZVTreeNode* graphic)
{
    auto* cgi = dynamic_cast<IZVCGIObject*>(graphic);
    if (!cgi) return false;
    IZVCmpObject item;
    cgi->getElement(item);
    return qlIsA<T>(IZVCGIFacade::getModelObject(item.getObject()));
}

// The element of the side a node is merged from.
IDObject* decidedElement(IZVTreeNode* node)
{
    if (!node->isPairNode()) return node->getNodeElement();
    return node->isLeftTaken() ? node->getLeftElement() : node->getRightElement();
}

// The state whose default transition a default transition is: the parent state of its target
// (its statechart's ROOT when the target has none).
IDObject* stateOfDefaultTransition(IDObject* transition)
{
    auto* t = qlCast<ITransition>(transition);
    auto* target = t ? qlCast<ISCNode>(t->getItsTarget()) : nullptr;
    if (!target) return nullptr;
    if (IDObject* parent = target->getParent()) return parent;
    auto* statechart = target->getOwnerByTypeRecursive<IStateChart>();
    if (!statechart) return nullptr;
    // Only the statechart's direct aggregates are searched, and the state must carry the ROOT
    // name; without one the result is null and the caller sets no reference.
    for (const auto& a : statechart->aggregates())
        if (auto* s = qlCast<IState>(a.get()); s && s->name() == ZVStr::Root) return s;
    return nullptr;
}
} // namespace

// ---- the list

bool CListOfZVTreeNodes::add(IZVTreeNode* node)
{
    // Rejecting duplicates here lets collectDependencies add a node for each link it meets, while
    // a decision still reaches that node once per pass over the list.
    if (!node || contains(node)) return false;
    m_nodes.push_back(node);
    return true;
}

bool CListOfZVTreeNodes::contains(const IZVTreeNode* node) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

// ---- the part

IZVCollaborationAggregate::IZVCollaborationAggregate() = default;
IZVCollaborationAggregate::~IZVCollaborationAggregate() = default;

IZVCollaborationAggregate* IZVCollaborationAggregate::fromNode(IZVTreeNode* node)
{
    // Null and link nodes both give null, so callers can pass the result of findNode or any child
    // and test only what comes back.
    return node && !node->isLinkNode() ? dynamic_cast<IZVCollaborationAggregate*>(node) : nullptr;
}

bool IZVCollaborationAggregate::isGraphicMergeUnit()
{
    // Only an element that passes isCollaborationNotOperand gives false; a missing node counts as
    // a unit. finishMerge uses the answer to choose between writing everything at once and merging
    // the children separately.
    IZVTreeNode* node = getNode();
    return !(node && isCollaborationNotOperand(node->getNodeElement()));
}

namespace {
// The list is created by the first non-null add, so a null list pointer means that nothing was
// added, and loops over a list must test for it first.
void addTo(std::unique_ptr<CListOfZVTreeNodes>& list, IZVTreeNode* node)
{
    if (!node) return;
    if (!list) list = std::make_unique<CListOfZVTreeNodes>();
    list->add(node);
}
} // namespace

void IZVCollaborationAggregate::addDependentNode(IZVTreeNode* node) { addTo(m_dependents, node); }
void IZVCollaborationAggregate::addGraphicNode(IZVTreeNode* node) { addTo(m_graphicNodes, node); }
void IZVCollaborationAggregate::addReferencingNode(IZVTreeNode* node) { addTo(m_referencingNodes, node); }

// ---- dependencies

void IZVCollaborationAggregate::collectDependencies(IZVTreeNode* node)
{
    // An execution occurrence ends the walk: its own links and children add nothing to the lists.
    if (!node || qlIsA<IExecutionOccurrence>(node->getNodeElement())) return;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        if (child->isLinkNode()) {
            IZVTreeNode* target = static_cast<IZVLinkNode*>(child)->getTargetNode();
            // A link back to the node itself is skipped, or the node would become its own
            // dependent or block its own exclusion.
            if (!target || target == node) continue;
            // The kind of target decides the direction of the record. If node M links to an
            // occurrence E and to another collaboration element A, E enters M's dependents and so
            // follows M's decisions, while M enters A's referencing nodes and can block A's
            // exclusion.
            if (qlIsA<IExecutionOccurrence>(target->getNodeElement()))
                addDependentNode(target);
            else if (IZVCollaborationAggregate* part = fromNode(target))
                part->addReferencingNode(node);
            continue;
        }
        IZVCollaborationAggregate* part = fromNode(child);
        if (!part) continue;
        // Called on the child's own part, so that the child's dependents land in its lists and not
        // in this one's. Interaction operands are then also added here as followers of this node.
        part->collectDependencies(child);
        if (qlIsA<IInteractionOperand>(child->getNodeElement())) addDependentNode(child);
    }
}

bool IZVCollaborationAggregate::checkDecisionDependencies(IZVTreeNode* node, enumZVMergeSide decision, bool notify)
{
    if (!node) return true;
    const bool pair = node->isPairNode();
    // Both sides include a pair, but a one-sided node is included only by the decision for its own
    // side. The opposite side counts as an exclusion, just as None does, and is checked against
    // the referencing nodes.
    const bool including = decision != enumZVMergeSide::None && (pair || decision == toMergeSide(node->getSide()));
    const bool graphicalMerge = ZVMergePhase::graphicalMerge();
    std::vector<std::string> blockers;
    if (including) {
        blockers = missingLinkTargets(node, decision, [](IZVTreeNode* target) -> IZVMergingGraphically* {
            IDObject* element = target->getNodeElement();
            // Occurrences follow a node as its dependents, so no part is returned for them as link
            // targets; transitions get none either.
            if (qlIsA<IExecutionOccurrence>(element) || qlIsA<ITransition>(element)) return nullptr;
            return fromNode(target);
        });
    } else if (m_referencingNodes) {
        for (IZVTreeNode* referencing : *m_referencingNodes) {
            bool blocks = false;
            // During the graphical merge a referencing node blocks once it has a copy in the
            // merged diagram. Otherwise its inclusion blocks, and with a base in use so does a
            // referencing node not yet resolved, since it may still be included.
            if (graphicalMerge) {
                IZVCollaborationAggregate* part = fromNode(referencing);
                blocks = part && part->getGraphicallyMergedElement() != nullptr;
            } else {
                CZeltaVineManager* m = manager();
                blocks = referencing->isIncluded() || (m && m->isBaseAware() && !referencing->isResolvedRecursive());
            }
            if (blocks) blockers.push_back(referencing->getLabel());
        }
    }
    if (blockers.empty()) return true;
    if (notify) {
        // The text follows the kind of refusal: 29018 for any exclusion, 29017 for including a
        // one-sided node, 29019 or 29020 for a pair taken from left or right. Without notify the
        // result is the same but nothing is shown.
        const unsigned format = !including                              ? kExcludeReferenced
                                : !pair                                 ? kIncludeOneSided
                                : decision == enumZVMergeSide::TakeLeft ? kIncludeFromLeft
                                                                        : kIncludeFromRight;
        notifyUserAndAsk(IZVCGIObject::refusalText(format, node->getLabel(), blockers), QlMB::IconWarning | QlMB::OK);
    }
    return false;
}

// ---- decisions

void IZVCollaborationAggregate::decideGraphicNodes(enumZVMergeSide decision, bool automatic)
{
    if (!m_graphicNodes) return;
    for (IZVTreeNode* graphic : *m_graphicNodes) graphic->setDecision(decision, automatic);
}

void IZVCollaborationAggregate::decideDependents(enumZVMergeSide decision, bool automatic)
{
    if (!m_dependents) return;
    for (IZVTreeNode* dependent : *m_dependents) dependent->setDecision(decision, automatic);
}

void IZVCollaborationAggregate::mergeGraphicNodesRecursive()
{
    if (m_graphicNodes)
        for (IZVTreeNode* graphic : *m_graphicNodes)
            if (!graphic->isIncluded()) graphic->createMergedElement();
    if (m_dependents)
        for (IZVTreeNode* dependent : *m_dependents)
            if (IZVCollaborationAggregate* part = fromNode(dependent)) part->mergeGraphicNodesRecursive();
}

void IZVCollaborationAggregate::decideAndApplyAll(enumZVMergeSide decision, IZVTreeNode* node)
{
    if (!node) return;
    mergeGraphicNodesRecursive();
    // The element is merged before its included items are applied, because the loop below points
    // each item's merged copy at this result.
    IDObject* merged = node->createMergedElement();
    if (qlIsA<IDefaultDrvdTrans>(merged)) {
        IDObject* state = stateOfDefaultTransition(merged);
        // Set only while the reference is empty, so a default transition the state already has is
        // kept.
        if (state && !state->getRefObject(kDefaultTransition)) state->setRef(kDefaultTransition, merged);
    }
    if (m_graphicNodes) {
        for (IZVTreeNode* graphic : *m_graphicNodes) {
            // Items that were not included have already been through createMergedElement in
            // mergeGraphicNodesRecursive, so the applied state is reset before each item is merged
            // with the new decision.
            graphic->resetApplied();
            graphic->decideAndApply(decision);
            if (IDObject* item = mergedItemOf(graphic); item && merged) IZVCGIFacade::setModelObject(item, merged);
        }
        // A message's items exist in the merged diagram only now: its occurrences follow them.
        if (merged) bindMessageExecutions(decidedElement(node));
    }
    // Dependents come last, when this node's merged copy can be found: createGraphicalCopy places
    // a copy under its owner's copy if there is one, as for an operand inside this element.
    if (m_dependents)
        for (IZVTreeNode* dependent : *m_dependents) dependent->decideAndApply(decision);
}

// ---- merge

IDObject* IZVCollaborationAggregate::createGraphicalCopy(const IZVCmpObject& reference, std::uint32_t side)
{
    IDObject* element = reference.getObject();
    IZVDiagramAbs* diagram = element ? IZVDiagramAbs::findForElement(reference) : nullptr;
    CZeltaVineManager* m = manager();
    if (!diagram || !m) return nullptr;
    // Side 0 activates the left project and side 1 the right one; the project returned is the one
    // the element is copied with.
    IProject* source = m->activateSide(side == 0);
    IDObject* copy = IZVTreeNode::copyElementToProject(element, source);
    if (!copy) return nullptr;
    setElementId(copy, element->getId());
    IDObject* owner = nullptr;
    // The owner's own merged copy is preferred, which keeps the nesting. When the owner has no
    // node or no copy yet, the element goes directly under the diagram's merged or structural
    // object.
    if (IZVCollaborationAggregate* ownerPart = fromNode(m->findNode(IZVCmpObject(element->getOwner()))))
        owner = ownerPart->getGraphicallyMergedElement();
    if (!owner) owner = diagram->getMergedOrStructuralObject();
    if (!owner || !copy->moveTo(owner)) {
        // Until moveTo succeeds nothing owns the copy, so it is released here, and the node's
        // record of its merged copy stays as it was.
        IDObject::releaseUnowned(copy);
        return nullptr;
    }
    setGraphicallyMergedObject(copy);
    return copy;
}

void IZVCollaborationAggregate::removeGraphicalCopy(const IZVCmpObject& reference)
{
    if (m_graphicNodes)
        for (IZVTreeNode* graphic : *m_graphicNodes)
            if (!graphic->isIncluded()) graphic->createMergedElement();
    IZVTreeNode* node = getNode();
    IDObject* own = node ? node->getNodeElement() : nullptr;
    IZVDiagramAbs* diagram = own ? IZVDiagramAbs::findForElement(IZVCmpObject(own)) : nullptr;
    if (diagram) {
        // While a diagram is copied or built the copy is looked up from the reference; at other
        // times the node's own record names it and the reference is not read.
        IDObject* copy = ZVMergePhase::copyingOrBuilding() ? bindToMergedCounterpart(reference, true)
                                                           : getGraphicallyMergedElement();
        // A copy that is already detached, or that belongs to another diagram record, is left
        // where it is. The records are reset at the end in either case.
        if (copy && copy->getOwner() && IZVDiagramAbs::findForElement(IZVCmpObject(copy)) == diagram) {
            diagram->forgetMergedCopy(copy);
            // Kept by the open undo transaction: undo puts the element back with its items.
            Undoer::instance()->removeFromOwner(copy);
        }
    }
    resetGraphicalMergeRecursive();
}

IDObject* IZVCollaborationAggregate::mergeIncluded(IDObject* element, std::uint32_t side, bool copyWhenUnbound)
{
    const IZVCmpObject reference(element);
    IDObject* merged = nullptr;
    if (ZVMergePhase::copyingOrBuilding()) {
        // While copying or building, an existing counterpart is used first. Without one a copy is
        // made only if copyWhenUnbound is set; otherwise the result is null.
        merged = bindToMergedCounterpart(reference, false);
        if (!merged && copyWhenUnbound) merged = createGraphicalCopy(reference, side);
        return merged;
    }
    const bool graphicalMerge = ZVMergePhase::graphicalMerge();
    merged = getGraphicallyMergedElement();
    // A recorded copy is normally reused. For a node that is rebuilt on merge it is removed first,
    // and clearing merged makes the line below create a fresh copy.
    if (merged && graphicalMerge && isRebuiltOnMerge()) {
        removeGraphicalCopy(IZVCmpObject(merged));
        merged = nullptr;
    }
    // With no copy in hand, the graphical merge creates one, while an ordinary merge only binds to
    // a counterpart and may return null.
    if (!merged) merged = graphicalMerge ? createGraphicalCopy(reference, side) : bindToMergedCounterpart(reference, false);
    return merged;
}

void IZVCollaborationAggregate::finishMerge(IDObject* merged, IDObject* element, std::uint32_t side)
{
    IZVTreeNode* node = getNode();
    CZeltaVineManager* m = manager();
    // A null merged element ends the work here, so callers can pass the result of mergeIncluded
    // without testing it.
    if (!merged || !node || !m) return;
    m->registerNode(merged, node);
    m->activateSide(side == 0);
    const bool whole = isGraphicMergeUnit();
    node->updateMergedElementAll(whole, true, true, whole);
    setReadOnlyRecursive(merged, false);
    bindMessageExecutions(element);
    // The children are merged one by one only after the collaboration's own merged element has
    // been registered and written.
    if (!whole) node->createChildrenMergedElements();
}

void IZVCollaborationAggregate::bindMessageExecutions(IDObject* element)
{
    auto* message = qlCast<IMessage>(element);
    CZeltaVineManager* m = manager();
    // Anything but a message with graphic items returns here, which lets finishMerge and
    // decideAndApplyAll call this for every kind of element.
    if (!message || !m || !m_graphicNodes || m_graphicNodes->empty()) return;
    // The message passed in belongs to a compared side, so its execution references lead to
    // compared elements, which findNode turns into their nodes.
    IZVTreeNode* sourceNode = m->findNode(IZVCmpObject(message->GetSourceExec()));
    IZVTreeNode* targetNode = m->findNode(IZVCmpObject(message->GetTargetExec()));
    const bool wantSource = sourceNode && sourceNode->isIncluded();
    const bool wantTarget = targetNode && targetNode->isIncluded();
    IDObject* item = nullptr;
    // Stops at the first included item that shows a message and has a merged item. If an item has
    // none, the search goes on to the next.
    for (IZVTreeNode* graphic : *m_graphicNodes)
        if (graphic->isIncluded() && showsA<IMessage>(graphic) && (item = mergedItemOf(graphic))) break;
    if (!item || !qlIsA<IMessage>(IZVCGIFacade::getModelObject(item))) return;
    IDObject* sourceExec = nullptr;
    IDObject* targetExec = nullptr;
    IDObject* sourceGraphic = nullptr;
    IDObject* targetGraphic = nullptr;
    IZVCGIFacade::getMessageExecutions(item, wantSource, sourceExec, targetExec, wantTarget, sourceGraphic, targetGraphic);
    // Both parts are called even if their occurrence is not included. The pointers start as null,
    // so one that the facade does not fill is passed on as null.
    if (IZVCollaborationAggregate* part = fromNode(sourceNode)) part->setMergedExecution(sourceExec, sourceGraphic);
    if (IZVCollaborationAggregate* part = fromNode(targetNode)) part->setMergedExecution(targetExec, targetGraphic);
}

void IZVCollaborationAggregate::setMergedExecution(IDObject* execution, IDObject* executionGraphic)
{
    setGraphicallyMergedElement(IZVCmpObject(execution));
    if (!m_graphicNodes) return;
    for (IZVTreeNode* graphic : *m_graphicNodes) {
        if (!graphic->isIncluded() || !showsA<IExecutionOccurrence>(graphic)) continue;
        if (IZVMergingGraphically* part = IZVMergingGraphically::fromNode(graphic))
            part->setGraphicallyMergedObject(executionGraphic);
        // Only the first included item showing an execution occurrence is considered; later ones
        // keep their records.
        break;
    }
}

bool IZVCollaborationAggregate::allGraphicNodesDiffer()
{
    if (!m_graphicNodes) return true;
    for (IZVTreeNode* graphic : *m_graphicNodes)
        if (graphic->isEqual(false)) return false;
    return true;
}
