/*
 * Merges a pair of configurations once, into a copy or else a new element, then activates the
 * taken side and completes the merge.
 */
#include "gemdi/nodes/IZVConfigurationDouble.h"

#include "gemdi/nodes/ZVNodeSupport.h"

IZVConfigurationDouble::IZVConfigurationDouble(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                               IDObject* baseElement)
    : IZVTNDouble(left, right, parent, baseElement)
{
}

IZVConfigurationDouble::~IZVConfigurationDouble() = default;

IDObject* IZVConfigurationDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    m_applied = true;
    buildChildren();
    IDObject* merged = copyElementToResult();
    // The left element is the pattern whichever side was decided; the decision itself is passed on
    // to activateTakenSide.
    if (!merged) merged = ZVNodeSupport::newElementLike(m_left);
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    completeMerge();
    return m_mergedElement;
}
