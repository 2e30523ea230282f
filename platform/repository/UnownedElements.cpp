#include "platform/repository/UnownedElements.h"

#include <cstdint>

#include "platform/repository/IDObject.h"

UnownedElements::~UnownedElements()
{
    std::vector<IDObject*> slots = std::move(m_slots);
    m_count = 0;
    for (IDObject* element : slots) delete element;
}

std::size_t UnownedElements::home(const IDObject* element) const
{
    std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(element)) * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 32 ^ h) & (m_slots.size() - 1);
}

std::size_t UnownedElements::find(const IDObject* element) const
{
    if (m_slots.empty() || !element) return npos;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = home(element); m_slots[at]; at = (at + 1) & mask)
        if (m_slots[at] == element) return at;
    return npos;
}

void UnownedElements::grow()
{
    std::vector<IDObject*> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : 2 * old.size(), nullptr);
    const std::size_t mask = m_slots.size() - 1;
    for (IDObject* element : old) {
        if (!element) continue;
        std::size_t at = home(element);
        while (m_slots[at]) at = (at + 1) & mask;
        m_slots[at] = element;
    }
}

void UnownedElements::keep(std::unique_ptr<IDObject> element)
{
    if (!element || contains(element.get())) return;
    if (2 * (m_count + 1) > m_slots.size()) grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = home(element.get());
    while (m_slots[at]) at = (at + 1) & mask;
    m_slots[at] = element.release();
    ++m_count;
}

std::unique_ptr<IDObject> UnownedElements::take(const IDObject* element)
{
    std::size_t hole = find(element);
    if (hole == npos) return nullptr;
    std::unique_ptr<IDObject> out(m_slots[hole]);
    m_slots[hole] = nullptr;
    --m_count;
    // Shift back the entries of the probe run after the hole that may not stay behind it.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (hole + 1) & mask; m_slots[at]; at = (at + 1) & mask) {
        const std::size_t want = home(m_slots[at]);
        // The entry may fill the hole when its home does not lie cyclically in (hole, at].
        const bool homeBetween = hole <= at ? (want > hole && want <= at) : (want > hole || want <= at);
        if (homeBetween) continue;
        m_slots[hole] = m_slots[at];
        m_slots[at] = nullptr;
        hole = at;
    }
    return out;
}
