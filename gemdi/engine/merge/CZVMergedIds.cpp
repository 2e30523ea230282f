#include "gemdi/engine/merge/CZVMergedIds.h"

#include <bit>

namespace {
// Home slot of an id: its hash, mixed again so that ids that differ in few bits spread.
std::size_t homeOf(const QlId& id, std::size_t mask)
{
    std::uint64_t h = id.getHashKey() * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 32 ^ h) & mask;
}
} // namespace

void CZVMergedIds::reserve(std::size_t count)
{
    // At most half full.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, 2 * count));
    if (wanted > m_slots.size()) rehash(wanted);
}

void CZVMergedIds::rehash(std::size_t capacity)
{
    std::vector<QlId> old = std::move(m_slots);
    m_slots.assign(capacity, QlId());
    const std::size_t mask = capacity - 1;
    for (const QlId& id : old) {
        if (id.isNull()) continue;
        std::size_t at = homeOf(id, mask);
        while (!m_slots[at].isNull()) at = (at + 1) & mask;
        m_slots[at] = id;
    }
}

bool CZVMergedIds::insertId(const QlId& id)
{
    if (id.isNull()) {
        if (m_hasNull) return false;
        m_hasNull = true;
        return true;
    }
    if (2 * (m_count + 1) > m_slots.size()) rehash(std::max<std::size_t>(16, 2 * m_slots.size()));
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = homeOf(id, mask);
    for (; !m_slots[at].isNull(); at = (at + 1) & mask)
        if (m_slots[at] == id) return false;
    m_slots[at] = id;
    ++m_count;
    return true;
}

bool CZVMergedIds::insert(std::string_view id)
{
    constexpr std::string_view prefix = "GUID ";
    if (id.starts_with(prefix))
        if (const std::optional<QlId> parsed = QlId::fromString(id.substr(prefix.size())))
            return insertId(*parsed);
    return m_texts.emplace(id).second;
}
