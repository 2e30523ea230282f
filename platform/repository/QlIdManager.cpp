/*
 * Finds elements by id in one flat array, probing slot by slot from an id's home and wrapping at
 * the end. A null id marks a free slot and ends a probe, so the loops rely on one free slot
 * remaining; growing before an insert keeps it so. Removal closes the gap it leaves instead of
 * marking it. Adding and removing also keep the stereotype and profile lists in step with the
 * table, which holds plain pointers and deletes no element.
 */
#include "platform/repository/QlIdManager.h"

#include <algorithm>

#include "platform/repository/Metaclasses.h"

namespace {
constexpr std::size_t kMinSlots = 16;
}

std::size_t QlIdManager::home(const QlId& id) const
{
    // Mix both halves (inline: this is every id lookup), then map onto the table without a division.
    std::uint64_t h = (id.hi() ^ (id.lo() * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // Scales the hash to the table size: with 16 slots, a hash of 2^63 lands on slot 8. The result
    // depends on the current size, so a resize moves entries.
    return std::size_t((static_cast<unsigned __int128>(h) * m_slots.size()) >> 64);
}

void QlIdManager::prefetch(const QlId& id) const
{
    // An empty index may have no slots at all, and then there is no address to prefetch.
    if (m_size != 0) __builtin_prefetch(&m_slots[home(id)]);
}

IDObject* QlIdManager::getById(const QlId& id) const
{
    if (m_size == 0 || id.isNull()) return nullptr;
    const Slot* const slots = m_slots.data();
    const std::size_t n = m_slots.size();
    for (std::size_t i = home(id);; i = i + 1 == n ? 0 : i + 1) {
        const Slot& s = slots[i];
        if (s.id == id) return s.element;
        if (s.id.isNull()) return nullptr;
    }
}

bool QlIdManager::add(const QlId& id, IDObject* element)
{
    if (id.isNull()) return false;
    // With 16 slots the capacity is 12, so the thirteenth id grows the table to 24 slots, with
    // room for 16.
    if (m_size + 1 > capacity()) rehash(std::max(kMinSlots, m_slots.size() + m_slots.size() / 2));
    const std::size_t n = m_slots.size();
    for (std::size_t i = home(id);; i = i + 1 == n ? 0 : i + 1) {
        Slot& s = m_slots[i];
        if (s.id.isNull()) {
            s.id = id;
            s.element = element;
            ++m_size;
            if (std::vector<IDObject*>* list = kindList(element)) list->push_back(element);
            return true;
        }
        // Adding the same pair again succeeds without a second entry in the kind lists.
        if (s.id == id) return s.element == element;
    }
}

void QlIdManager::remove(const QlId& id, const IDObject* element)
{
    if (m_size == 0 || id.isNull()) return;
    const std::size_t n = m_slots.size();
    std::size_t i = home(id);
    for (;; i = i + 1 == n ? 0 : i + 1) {
        if (m_slots[i].id.isNull()) return;
        if (m_slots[i].id == id) break;
    }
    // An element that add refused must not take out the one that holds the id.
    if (m_slots[i].element != element) return;
    // This reads the element's metaclass, so the element must still be alive when it is removed.
    if (std::vector<IDObject*>* list = kindList(element))
        if (auto at = std::find(list->begin(), list->end(), element); at != list->end()) list->erase(at);
    // Shift later entries of the run back, so that no lookup stops early at the hole.
    std::size_t hole = i;
    for (std::size_t j = hole + 1 == n ? 0 : hole + 1;; j = j + 1 == n ? 0 : j + 1) {
        Slot& s = m_slots[j];
        if (s.id.isNull()) break;
        std::size_t want = home(s.id);
        // s may fill the hole when its home does not lie cyclically in (hole, j].
        bool between = hole <= j ? (want > hole && want <= j) : (want > hole || want <= j);
        // With 16 slots, hole 14 and j 1, an entry with home 15 stays, because its probe never
        // crosses the hole; one with home 13 moves into it.
        if (!between) {
            m_slots[hole] = s;
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    --m_size;
}

void QlIdManager::reserve(std::size_t n)
{
    // For n = 100 this asks for 130 slots, whose capacity is 104.
    if (n > capacity()) rehash(std::max(kMinSlots, n / 4 * 5 + 5));
}

std::vector<IDObject*>* QlIdManager::kindList(const IDObject* element)
{
    if (!element) return nullptr;
    const MetaClass& kind = element->metaClass();
    // Compares addresses, so only the exact metaclass matches; elements of a derived metaclass are
    // not listed.
    if (&kind == &IStereotype::staticMetaClass()) return &m_stereotypes;
    if (&kind == &IProfile::staticMetaClass()) return &m_profiles;
    return nullptr;
}

void QlIdManager::clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_size = 0;
    m_stereotypes.clear();
    m_profiles.clear();
}

void QlIdManager::rehash(std::size_t slots)
{
    std::vector<Slot> old(slots);
    // The new table must be in place before the loop, because home() reads its size. Ids in the
    // old table are unique, so looking for a free slot is enough.
    old.swap(m_slots);
    for (const Slot& s : old) {
        if (s.id.isNull()) continue;
        for (std::size_t i = home(s.id);; i = i + 1 == slots ? 0 : i + 1)
            if (m_slots[i].id.isNull()) {
                m_slots[i] = s;
                break;
            }
    }
}
