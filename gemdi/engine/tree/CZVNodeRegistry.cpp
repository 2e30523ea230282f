#include "gemdi/engine/tree/CZVNodeRegistry.h"

#include <utility>

CZVNodeRegistry::CZVNodeRegistry(std::uint32_t buckets) : m_slots(buckets ? buckets : 1) {}

std::size_t CZVNodeRegistry::home(const IDObject* key) const
{
    // Element pointers are aligned; mix the bits before reducing.
    std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return std::size_t(h % m_slots.size());
}

std::size_t CZVNodeRegistry::probe(const IDObject* key) const
{
    std::size_t i = home(key);
    const std::size_t n = m_slots.size();
    while (m_slots[i].key && m_slots[i].key != key) i = (i + 1 == n) ? 0 : i + 1;
    return i;
}

IZVTreeNode* const* CZVNodeRegistry::find(const IDObject* element) const
{
    if (!element) return nullptr;
    const Slot& s = m_slots[probe(element)];
    return s.key ? &s.node : nullptr;
}

IZVTreeNode* CZVNodeRegistry::lookup(const IDObject* element) const
{
    IZVTreeNode* const* entry = find(element);
    return entry ? *entry : nullptr;
}

void CZVNodeRegistry::set(const IDObject* element, IZVTreeNode* node)
{
    if (!element) return;
    if (m_size + 1 >= m_slots.size()) rebuild(std::uint32_t(m_slots.size() * 2 + 1));  // never full
    Slot& s = m_slots[probe(element)];
    if (!s.key) {
        s.key = element;
        ++m_size;
    }
    s.node = node;
}

bool CZVNodeRegistry::erase(const IDObject* element)
{
    if (!element) return false;
    std::size_t i = probe(element);
    if (!m_slots[i].key) return false;
    // Backward-shift deletion keeps every probe chain unbroken.
    const std::size_t n = m_slots.size();
    std::size_t j = i;
    for (;;) {
        j = (j + 1 == n) ? 0 : j + 1;
        if (!m_slots[j].key) break;
        std::size_t h = home(m_slots[j].key);
        bool between = (i <= j) ? (i < h && h <= j) : (i < h || h <= j);
        if (between) continue;
        m_slots[i] = m_slots[j];
        i = j;
    }
    m_slots[i] = Slot{};
    --m_size;
    return true;
}

void CZVNodeRegistry::rebuild(std::uint32_t buckets)
{
    if (buckets <= m_size) buckets = std::uint32_t(m_size + 1);
    std::vector<Slot> old(buckets);
    old.swap(m_slots);
    for (const Slot& s : old)
        if (s.key) m_slots[probe(s.key)] = s;
}

void CZVNodeRegistry::clear()
{
    for (Slot& s : m_slots) s = Slot{};
    m_size = 0;
}
