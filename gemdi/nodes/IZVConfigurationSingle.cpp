/*
 * Merges a one-sided configuration once, as a whole copy if one can be made, otherwise as a new
 * element that is activated and completed.
 */
#include "gemdi/nodes/IZVConfigurationSingle.h"

#include "gemdi/nodes/ZVNodeSupport.h"

IZVConfigurationSingle::IZVConfigurationSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                               IDObject* baseElement)
    : IZVTNSingle(element, side, parent, baseElement)
{
}

IZVConfigurationSingle::~IZVConfigurationSingle() = default;

IDObject* IZVConfigurationSingle::createMergedElement()
{
    if (!isIncluded() || getNodeInMerge() != this) return nullptr;
    // Included only because of a descendant: the base class merges it, and m_applied is not set
    // here.
    if (isIncludedByDescendant() && !m_included) return IZVTNSingle::createMergedElement();
    if (m_applied) return m_mergedElement;
    m_applied = true;
    IDObject* merged = copyElementToResult();
    if (merged) {
        // A copy needs no further steps here, so children are not built and completeMerge is not
        // called.
        m_mergedElement = merged;
        return merged;
    }
    buildChildren();
    merged = ZVNodeSupport::newElementLike(m_element);
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    completeMerge();
    return m_mergedElement;
}
