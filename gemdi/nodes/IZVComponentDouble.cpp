/*
 * Merges a pair of components and treats the active configuration as an extra compared row. The
 * choice on that row drives the inconsistency check, while putAttributeValues hands the value to
 * ZVComponentMerge with a fallback name from the taken side. The merge itself runs once: it gets
 * an element, activates the taken side, completes the merge and finally binds the element if it is
 * the project's component.
 */
#include "gemdi/nodes/IZVComponentDouble.h"

#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/ZVComponentMerge.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVComponentDouble::IZVComponentDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTNDouble(left, right, parent, baseElement)
{
}

IZVComponentDouble::~IZVComponentDouble() = default;

void IZVComponentDouble::computeAttributeDifferences()
{
    IZVTNDouble::computeAttributeDifferences();
    using ZVComponentMerge::activeConfigName;
    const std::string left = activeConfigName(m_left);
    const std::string right = activeConfigName(m_right);
    // Only when both sides have one; a one-sided active configuration is kept by the merge.
    if (left.empty() || right.empty()) return;
    addAttributeDifference(ZVStr::ActiveConfig, left, right, activeConfigName(m_base.getObject()));
}

ICodeGenConfigInfo* IZVComponentDouble::getChosenActiveConfig()
{
    const int side = getShownSide(ZVStr::ActiveConfig);
    // Side 1 picks the left component and 2 the right; any other value leaves the component null,
    // and so the result.
    auto* component = qlCast<IComponent>(side == 1 ? m_left : side == 2 ? m_right : nullptr);
    return component ? component->getActiveConfig() : nullptr;
}

void IZVComponentDouble::prepareMergedElement(PackedObject* packed)
{
    // Removed before the base class sees the packed data; the active configuration is written
    // separately in putAttributeValues.
    if (packed) packed->getNamesAndValuesHandles().remove(ZVStr::ConfigActive);
    IZVTNDouble::prepareMergedElement(packed);
}

void IZVComponentDouble::putAttributeValues(PackedObject& packed)
{
    IZVTNDouble::putAttributeValues(packed);
    // Without the row at most one side has an active configuration: the taken side's is kept.
    const bool rightTaken = m_decision == enumZVMergeSide::TakeRight;
    // Example: only the left component has an active configuration "A". TakeRight gives an empty
    // fallback, any other decision gives "A".
    const std::string fallback = ZVComponentMerge::activeConfigName(rightTaken ? m_right : m_left);
    ZVComponentMerge::putActiveConfig(*this, packed, fallback);
}

IZVTreeNode* IZVComponentDouble::findInconsistency()
{
    // A stub component is examined too (nothing below it is loaded for it).
    if (ZVComponentMerge::reportExcludedActiveConfig(getChosenActiveConfig())) return this;
    return IZVTNDouble::findInconsistency();
}

IDObject* IZVComponentDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    // Set before the children are built, so a call that comes back here meanwhile returns
    // m_mergedElement as it stands and does not merge twice.
    m_applied = true;
    buildChildren();
    bool projectComponent = false;
    IDObject* merged = copyElementToResult();
    // Asked only when no copy was made. A copied component therefore keeps projectComponent false
    // and is not bound below.
    if (!merged) merged = ZVComponentMerge::mergedComponentFor(*this, m_left, m_right, projectComponent);
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    completeMerge();
    if (projectComponent) ZVComponentMerge::bindProjectComponent(merged);
    return m_mergedElement;
}
