/*
 * Records which ids are taken, sending each text to one of three stores: parsed ids to the
 * open-addressed table, the null id to a flag, because a null slot means free, and other text to a
 * string set.
 */
#include "gemdi/engine/merge/CZVMergedIds.h"

#include <bit>

namespace {
// An id's hash, mixed again so that ids that differ in few bits spread over the low bits.
std::uint64_t hashOf(const QlId& id)
{
    std::uint64_t h = id.getHashKey() * 0x9E3779B97F4A7C15ull;
    return h >> 32 ^ h;
}
} // namespace

void CZVMergedIds::reserve(std::size_t count)
{
    // At most half full.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, 2 * count));
    // Never shrinks the table; a count of 100 asks for 200 slots and gets 256.
    if (wanted > m_slots.size()) rehash(wanted);
}

void CZVMergedIds::rehash(std::size_t capacity)
{
    m_slots.rehash(capacity, [](const QlId& id) { return hashOf(id); });
}

bool CZVMergedIds::insertId(const QlId& id)
{
    if (id.isNull()) {
        if (m_hasNull) return false;
        m_hasNull = true;
        return true;
    }
    // Growing before the probe keeps the table at most half full and the slot index valid: with 16
    // slots, the ninth id needs 18 and doubles the table to 32.
    if (2 * (m_count + 1) > m_slots.size()) rehash(std::max<std::size_t>(16, 2 * m_slots.size()));
    const std::size_t at = m_slots.probe(hashOf(id), [&](const QlId& slot) { return slot == id; });
    if (!m_slots[at].isNull()) return false;
    m_slots[at] = id;
    ++m_count;
    return true;
}

std::optional<QlId> CZVMergedIds::parse(std::string_view id)
{
    constexpr std::string_view prefix = "GUID ";
    if (!id.starts_with(prefix)) return std::nullopt;
    return QlId::fromString(id.substr(prefix.size()));
}

bool CZVMergedIds::insert(std::string_view id)
{
    if (const std::optional<QlId> parsed = parse(id)) return insertId(*parsed);
    return m_texts.emplace(id).second;
}

void CZVMergedIds::prefetch(std::string_view id) const
{
    if (m_slots.empty()) return;
    if (const std::optional<QlId> parsed = parse(id)) __builtin_prefetch(&m_slots[m_slots.home(hashOf(*parsed))]);
}
