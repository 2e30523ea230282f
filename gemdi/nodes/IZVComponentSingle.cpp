/*
 * Merges a component found on one side only and shows its active configuration, if it has one, as
 * a row. Only the included node that stands for the element in the merge produces a result. An
 * element included merely for a descendant is left to the base class, a whole copy is returned as
 * it is, and otherwise a merged component is obtained, activated, completed and, for the project's
 * component, bound.
 */
#include "gemdi/nodes/IZVComponentSingle.h"

#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/ZVComponentMerge.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVComponentSingle::IZVComponentSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                       IDObject* baseElement)
    : IZVTNSingle(element, side, parent, baseElement)
{
}

IZVComponentSingle::~IZVComponentSingle() = default;

void IZVComponentSingle::computeAttributeDifferences()
{
    IZVTNSingle::computeAttributeDifferences();
    const std::string name = ZVComponentMerge::activeConfigName(m_element);
    if (name.empty()) return;
    addAttribute(ZVStr::ActiveConfig, name, ZVComponentMerge::activeConfigName(m_base.getObject()));
}

void IZVComponentSingle::prepareMergedElement(PackedObject* packed)
{
    if (packed) packed->getNamesAndValuesHandles().remove(ZVStr::ConfigActive);
    IZVTNSingle::prepareMergedElement(packed);
}

void IZVComponentSingle::putAttributeValues(PackedObject& packed)
{
    IZVTNSingle::putAttributeValues(packed);
    ZVComponentMerge::putActiveConfig(*this, packed, std::string());
}

IZVTreeNode* IZVComponentSingle::findInconsistency()
{
    // A stub component is examined too (nothing below it is loaded for it).
    if (isIncluded()) {
        // Checked only for an included component, since the configuration of an excluded one does
        // not enter the result.
        auto* component = qlCast<IComponent>(m_element);
        if (component && ZVComponentMerge::reportExcludedActiveConfig(component->getActiveConfig())) return this;
    }
    return IZVTNSingle::findInconsistency();
}

IDObject* IZVComponentSingle::createMergedElement()
{
    if (!isIncluded() || getNodeInMerge() != this) return nullptr;
    // This comes before m_applied is touched, so the base class does its own merge with the flag
    // still as it was.
    if (isIncludedByDescendant() && !m_included) return IZVTNSingle::createMergedElement();
    if (m_applied) return m_mergedElement;
    m_applied = true;
    bool projectComponent = false;
    IDObject* merged = copyElementToResult();
    if (merged) {
        // A whole copy ends the merge here: no children are built, and activation, completion and
        // binding are skipped.
        m_mergedElement = merged;
        return merged;
    }
    buildChildren();
    // The element goes in first place whichever side it comes from, with null for the missing
    // partner.
    merged = ZVComponentMerge::mergedComponentFor(*this, m_element, nullptr, projectComponent);
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    completeMerge();
    if (projectComponent) ZVComponentMerge::bindProjectComponent(merged);
    return m_mergedElement;
}
