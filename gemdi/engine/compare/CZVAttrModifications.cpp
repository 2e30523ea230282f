/*
 * Stores the difference status of a node's attributes by index and starts the node's comparison on
 * demand. Records sit in a vector sorted by index, created on the first set, and every access
 * finds its place by binary search. The readers do not start a pending comparison themselves;
 * ensureComputed does that. The shown values are a member that counts as present once attached or
 * created.
 */
#include "gemdi/engine/compare/CZVAttrModifications.h"

#include <algorithm>

#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/tree/IZVTreeNode.h"

namespace {
// Gives the first record whose index is not below the one asked for, so callers must still check
// for the end and for equality.
auto lowerBound(std::vector<CZVAttrModifications::Record>& v, std::int64_t index)
{
    return std::lower_bound(v.begin(), v.end(), index,
                            [](const CZVAttrModifications::Record& r, std::int64_t i) { return r.first < i; });
}
} // namespace

CZVAttrModifications::CZVAttrModifications() = default;
CZVAttrModifications::~CZVAttrModifications() = default;

void CZVAttrModifications::ensureComputed()
{
    if (!m_pendingOwner) return;
    IZVTreeNode* owner = m_pendingOwner;
    // Disarm before the call, or a nested ensureComputed would start the comparison again.
    m_pendingOwner = nullptr;
    owner->computeAttributeDifferences();
}

SZVModification CZVAttrModifications::getModification(std::int64_t index) const
{
    if (!m_records) return {};
    auto it = lowerBound(*m_records, index);
    return (it != m_records->end() && it->first == index) ? it->second : SZVModification();
}

bool CZVAttrModifications::hasModification(std::int64_t index) const
{
    if (!m_records) return false;
    auto it = lowerBound(*m_records, index);
    return it != m_records->end() && it->first == index;
}

void CZVAttrModifications::setModification(std::int64_t index, const SZVModification& status)
{
    if (!m_records) m_records = std::make_unique<std::vector<Record>>();
    auto it = lowerBound(*m_records, index);
    if (it != m_records->end() && it->first == index)
        it->second = status;
    else
        m_records->insert(it, {index, status});
}

void CZVAttrModifications::removeModification(std::int64_t index)
{
    if (!m_records) return;
    auto it = lowerBound(*m_records, index);
    if (it != m_records->end() && it->first == index) m_records->erase(it);
}

CZVShownValues& CZVAttrModifications::attachShownValues(std::vector<std::string>* values)
{
    m_shownMade = true;
    m_shown.attach(values);
    return m_shown;
}

CZVShownValues& CZVAttrModifications::createShownValues(std::size_t count, const CZVAttrRows* rows)
{
    m_shownMade = true;
    m_shown.create(count, rows);
    return m_shown;
}
