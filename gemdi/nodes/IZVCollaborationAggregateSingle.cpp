/*
 * Decides and merges a collaboration element that exists on one side only. Including or excluding
 * it also passes the matching side on to its graphic nodes and dependents. The merge runs once,
 * guarded by m_applied, and ends either in a merged element or in the removal of its graphical
 * copy. A graphical merge can supply the result from outside through setGraphicallyMergedElement.
 * Elements outside a compared diagram take the plain one-sided merge instead.
 */
#include "gemdi/nodes/IZVCollaborationAggregateSingle.h"

#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "gemdi/nodes/ZVCollaborationSettings.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVCollaborationAggregateSingle::IZVCollaborationAggregateSingle(IDObject* element, std::uint32_t side,
                                                                 IZVTreeNode* parent, IDObject* base,
                                                                 IZVTreeNode* diagramNode)
    : IZVDiagramAggregateSingle(element, side, parent, base, diagramNode)
{
}

IZVCollaborationAggregateSingle::~IZVCollaborationAggregateSingle() = default;

// ---- decisions

bool IZVCollaborationAggregateSingle::canTakeDecision(enumZVMergeSide decision, bool notify)
{
    return checkDecisionDependencies(this, decision, notify);
}

bool IZVCollaborationAggregateSingle::areAllChildrenDecidedAs(enumZVMergeSide decision)
{
    // A resolved node with a different effective decision settles the answer without asking its
    // children. An unresolved node does not veto, so both child checks below must then agree.
    if (isResolvedRecursive() && getEffectiveDecision() != decision) return false;
    return IZVTreeNode::areAllChildrenDecidedAs(decision) && areChildrenAllDecidedAs(this, decision);
}

void IZVCollaborationAggregateSingle::include(bool automatic)
{
    IZVTNSingle::include(automatic);
    decideGraphicNodes(toMergeSide(m_side), automatic);
    decideDependents(toMergeSide(m_side), automatic);
}

void IZVCollaborationAggregateSingle::exclude(bool automatic)
{
    IZVTNSingle::exclude(automatic);
    // Leaving out a one-sided element means taking the other side: excluding a left-side element
    // decides its graphic nodes and dependents for the right.
    decideGraphicNodes(toMergeSide(otherSide(m_side)), automatic);
    decideDependents(toMergeSide(otherSide(m_side)), automatic);
}

void IZVCollaborationAggregateSingle::decideAndApply(enumZVMergeSide decision)
{
    // Children are built first so that they exist when decideAndApplyAll runs on this node.
    buildChildren();
    setDecision(decision, false);
    decideAndApplyAll(decision, this);
}

// ---- merge

IDObject* IZVCollaborationAggregateSingle::createMergedElement()
{
    // Outside a compared diagram's node it is merged as any element.
    if (!hasComparedOwnerDiagram(m_element)) return IZVTNSingle::createMergedElement();
    // Execution occurrences come into the merge with their messages.
    if (isIncluded() && qlIsA<IExecutionOccurrence>(m_element)) return m_mergedElement;
    if (m_applied) return m_mergedElement;
    m_applied = true;
    buildChildren();
    if (!isIncluded()) {
        // An excluded element is not just skipped: its graphical copy goes too, and the null
        // result is what later calls get through the m_applied check.
        removeGraphicalCopy(IZVCmpObject(m_element));
        m_mergedElement = nullptr;
        return nullptr;
    }
    m_mergedElement = mergeIncluded(m_element, m_side, true);
    finishMerge(m_mergedElement, m_element, m_side);
    return m_mergedElement;
}

void IZVCollaborationAggregateSingle::setGraphicallyMergedElement(const IZVCmpObject& reference)
{
    // Marks the merge as done, so that the m_applied check in createMergedElement returns the
    // recorded element instead of merging it again.
    m_applied = true;
    m_mergedElement = reference.getObject();
    IZVMergingGraphically::setGraphicallyMergedElement(reference);
}

IDObject* IZVCollaborationAggregateSingle::findMergedCounterpartOf(const IDObject* element)
{
    return findInMergedDiagramCopy(getDiagramNode(), element);
}

// ---- names

std::string IZVCollaborationAggregateSingle::getName()
{
    auto* role = qlCast<IClassifierRole>(m_element);
    // The role's own name is used unless the setting disables it; the name and the label have
    // separate settings, so one can show it while the other does not.
    if (role && !ZVCollaborationSettings::roleFormalNameDisabled(ZVCollaborationSettings::SingleName))
        return role->GetName();
    return IZVDiagramAggregateSingle::getName();
}

std::string IZVCollaborationAggregateSingle::getLabel()
{
    auto* role = qlCast<IClassifierRole>(m_element);
    if (role && !ZVCollaborationSettings::roleFormalNameDisabled(ZVCollaborationSettings::SingleLabel))
        return getMetaClassName() + " " + role->GetName();
    return IZVDiagramAggregateSingle::getLabel();
}

bool IZVCollaborationAggregateSingle::isTopLevelClass() { return isCollaborationNotOperand(m_element); }
