/*
 * Represents a collaboration element present on both sides. addChild splits differing pairs of
 * execution occurrences on arrival. A decision is checked by canTakeDecision, stored and passed on
 * by setDecision, and merged at once by decideAndApply. createMergedElement does its work once per
 * applied mark, either removing the merged copy or obtaining and writing it.
 */
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "gemdi/nodes/ZVCollaborationSettings.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVCollaborationAggregateDouble::IZVCollaborationAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                                                 IDObject* base, IZVTreeNode* diagramNode)
    : IZVDiagramAggregateDouble(left, right, parent, base, diagramNode)
{
}

IZVCollaborationAggregateDouble::~IZVCollaborationAggregateDouble() = default;

// ---- children

void IZVCollaborationAggregateDouble::addChild(std::unique_ptr<IZVTreeNode> child)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    auto* pair = dynamic_cast<IZVCollaborationAggregateDouble*>(child.get());
    // Only a pair that differs even with graphics ignored is split; an equal pair, or any other
    // child, is attached unchanged.
    if (!manager || !pair || !qlIsA<IExecutionOccurrence>(pair->getLeftElement()) || pair->isEqual(true)) {
        IZVTreeNode::addChild(std::move(child));
        return;
    }
    // A differing pair of execution occurrences: one node for each side, the base with the side
    // that did not change it.
    const SZVModification status = pair->getStatus(true);
    const bool modified = status.is(enumZVDiffKind::Modified);
    SZVCmpNode left, right;
    left.left = IZVCmpObject(pair->getLeftElement());
    right.right = IZVCmpObject(pair->getRightElement());
    // With status value 0 the base goes to the right node, otherwise to the left one. If the kind
    // is not Modified, neither node gets a base.
    if (modified) (status.value == 0 ? right : left).base = pair->getBase();
    IZVTreeNode* parent = pair->getParent();
    auto leftNode = manager->createCollaborationNode(left, parent, getDiagramNode());
    auto rightNode = manager->createCollaborationNode(right, parent, getDiagramNode());
    // The status, elements, base and parent were all read from the pair beforehand, because it is
    // gone after this call.
    manager->destroyNode(std::move(child));
    // A side for which no node was created is skipped.
    for (auto* node : {&leftNode, &rightNode})
        if (*node) IZVTreeNode::attachToParent(std::move(*node), *this);
}

// ---- decisions

bool IZVCollaborationAggregateDouble::canTakeDecision(enumZVMergeSide decision, bool notify)
{
    return checkDecisionDependencies(this, decision, notify);
}

bool IZVCollaborationAggregateDouble::areAllChildrenDecidedAs(enumZVMergeSide decision)
{
    // A fully resolved node whose own decision differs fails at once. An unresolved one is judged
    // by its children, and both checks below must agree.
    if (isResolvedRecursive() && m_decision != decision) return false;
    return IZVTreeNode::areAllChildrenDecidedAs(decision) && areChildrenAllDecidedAs(this, decision);
}

void IZVCollaborationAggregateDouble::setDecision(enumZVMergeSide decision, bool flag)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    if (decision != enumZVMergeSide::None) {
        m_included = true;
        IZVTNDouble::setDecision(decision, flag);
    } else {
        // None clears the inclusion without calling the base class, so the decision stored there
        // earlier is not overwritten by this branch.
        m_included = false;
    }
    // Exclusions are passed on as well as inclusions, so taking None on a message also reaches its
    // graphic items and its occurrences.
    decideGraphicNodes(decision, flag);
    decideDependents(decision, flag);
}

void IZVCollaborationAggregateDouble::decideAndApply(enumZVMergeSide decision)
{
    buildChildren();
    setDecision(decision, false);
    decideAndApplyAll(decision, this);
}

// ---- merge

IDObject* IZVCollaborationAggregateDouble::createMergedElement()
{
    // Outside a compared diagram's node (a collaboration in a package) it is merged as any element.
    if (!hasComparedOwnerDiagram(m_left)) return IZVTNDouble::createMergedElement();
    if (m_applied) return m_mergedElement;
    // Marked before the work starts, so a call that comes back to this node meanwhile returns at
    // once. Later calls return the stored result, including the null left by an exclusion.
    m_applied = true;
    buildChildren();
    const std::uint32_t side = isLeftTaken() ? 0 : 1;
    IDObject* element = side == 0 ? m_left : m_right;
    if (!isIncluded()) {
        // Its copy in the merged diagram goes; while a diagram is copied, the copy of its element.
        IDObject* copy = getGraphicallyMergedElement();
        removeGraphicalCopy(IZVCmpObject(copy ? copy : element));
        m_mergedElement = nullptr;
        return nullptr;
    }
    // With false, a pair that has no counterpart while its diagram is copied yields null instead
    // of a new copy, and finishMerge then does nothing.
    m_mergedElement = mergeIncluded(element, side, false);
    finishMerge(m_mergedElement, element, side);
    return m_mergedElement;
}

void IZVCollaborationAggregateDouble::setGraphicallyMergedElement(const IZVCmpObject& reference)
{
    // An element supplied from outside, as setMergedExecution does for an occurrence, counts as a
    // finished merge: a following createMergedElement for an element in a compared diagram returns
    // it instead of making another.
    m_applied = true;
    m_mergedElement = reference.getObject();
    IZVMergingGraphically::setGraphicallyMergedElement(reference);
}

bool IZVCollaborationAggregateDouble::isAttributeExcludedFromMerge(const std::string& name)
{
    return IZVTNDouble::isAttributeExcludedFromMerge(name) || name == ZVStr::Order;
}

IDObject* IZVCollaborationAggregateDouble::findMergedCounterpartOf(const IDObject* element)
{
    return findInMergedDiagramCopy(getDiagramNode(), element);
}

// ---- names

std::string IZVCollaborationAggregateDouble::getName()
{
    auto* left = qlCast<IClassifierRole>(m_left);
    auto* right = qlCast<IClassifierRole>(m_right);
    // A pair of classifier roles is named after the left role alone, even if the right one is
    // named differently; the label shows both.
    if (left && right && !ZVCollaborationSettings::roleFormalNameDisabled(ZVCollaborationSettings::PairName))
        return left->GetName();
    return IZVDiagramAggregateDouble::getName();
}

std::string IZVCollaborationAggregateDouble::getLabel()
{
    auto* left = qlCast<IClassifierRole>(m_left);
    auto* right = qlCast<IClassifierRole>(m_right);
    if (!left || !right || ZVCollaborationSettings::roleFormalNameDisabled(ZVCollaborationSettings::PairLabel))
        return IZVDiagramAggregateDouble::getLabel();
    std::string label = getMetaClassName() + " " + left->GetName();
    // With metaclass name M, left name a and right name b the label is "M a : b"; if both are
    // named a it is "M a".
    if (const std::string other = right->GetName(); other != left->GetName()) label += " : " + other;
    return label;
}

// The left element alone is tested and stands for the pair.
bool IZVCollaborationAggregateDouble::isTopLevelClass() { return isCollaborationNotOperand(m_left); }
