#pragma once
// Linear probing over a vector of slots: the one open-addressing logic of the program's hash
// tables. The caller keeps what a slot means; Traits::isFree(slot) tells an empty slot, and a
// value-initialised Slot is one. Every probe is given the key's hash and a test of a slot.
// Home slots come from the hash through Size: QlPowerOfTwoSize (the low bits) or QlAnySize (a
// remainder, for sizes the caller fixes). Removal shifts the later entries of a run back, so a
// table never holds tombstones; a caller that wants them keeps a flag in its slot.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct QlPowerOfTwoSize {
    static bool fits(std::size_t size) { return size != 0 && (size & (size - 1)) == 0; }
    static std::size_t home(std::uint64_t hash, std::size_t size) { return std::size_t(hash) & (size - 1); }
    static std::size_t next(std::size_t at, std::size_t size) { return (at + 1) & (size - 1); }
};

struct QlAnySize {
    static bool fits(std::size_t size) { return size != 0; }
    static std::size_t home(std::uint64_t hash, std::size_t size) { return std::size_t(hash % size); }
    static std::size_t next(std::size_t at, std::size_t size) { return at + 1 == size ? 0 : at + 1; }
};

template <class Slot, class Traits, class Size = QlPowerOfTwoSize> class QlOpenTable {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    QlOpenTable() = default;
    explicit QlOpenTable(std::size_t size) { assign(size); }

    // Slots, free or not; 0 before the first assign.
    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    Slot& operator[](std::size_t at) { return m_slots[at]; }
    const Slot& operator[](std::size_t at) const { return m_slots[at]; }
    const std::vector<Slot>& entries() const { return m_slots; }

    // size free slots; whatever the table held is dropped.
    void assign(std::size_t size)
    {
        assert(Size::fits(size) && "a table size its Size policy cannot reduce to");
        assert(Traits::isFree(Slot{}) && "a value-initialised slot must be free");
        m_slots.assign(size, Slot{});
    }
    // Every slot free, the size kept.
    void clearSlots() { m_slots.assign(m_slots.size(), Slot{}); }
    // No slots at all (the storage kept).
    void release() { m_slots.clear(); }

    std::size_t home(std::uint64_t hash) const { return Size::home(hash, m_slots.size()); }

    // The place of the slot of hash's run that matches accepts; npos when a free slot ends
    // the run first.
    template <class Matches> [[gnu::always_inline]] std::size_t find(std::uint64_t hash, Matches&& matches) const
    {
        const std::size_t at = probe(hash, matches);
        return Traits::isFree(m_slots[at]) ? npos : at;
    }
    // The place of the slot that matches accepts or, when there is none, of the free slot that
    // ends the run: where the key goes. The table must have a free slot.
    template <class Matches> [[gnu::always_inline]] std::size_t probe(std::uint64_t hash, Matches&& matches) const
    {
        assert(!m_slots.empty());
        const std::size_t n = m_slots.size();
        std::size_t at = Size::home(hash, n);
        while (!Traits::isFree(m_slots[at]) && !matches(m_slots[at])) at = Size::next(at, n);
        return at;
    }
    // The free slot that ends hash's run, for a key known to be absent.
    std::size_t freeSlot(std::uint64_t hash) const
    {
        return probe(hash, [](const Slot&) { return false; });
    }

    // Frees the slot at `at` and moves back the later entries of its run that may not stay
    // behind the hole; hashOf(slot) gives an entry's hash.
    template <class HashOf> void erase(std::size_t at, HashOf&& hashOf)
    {
        const std::size_t n = m_slots.size();
        std::size_t hole = at;
        for (std::size_t j = Size::next(hole, n); !Traits::isFree(m_slots[j]); j = Size::next(j, n)) {
            const std::size_t want = Size::home(hashOf(m_slots[j]), n);
            // The entry stays when its home lies cyclically in (hole, j].
            const bool between = hole <= j ? (want > hole && want <= j) : (want > hole || want <= j);
            if (between) continue;
            m_slots[hole] = std::move(m_slots[j]);
            hole = j;
        }
        m_slots[hole] = Slot{};
    }

    // size slots holding the entries of this table, each in its run; hashOf(slot) gives an
    // entry's hash.
    template <class HashOf> void rehash(std::size_t size, HashOf&& hashOf)
    {
        std::vector<Slot> old(std::move(m_slots));
        assign(size);
        for (Slot& s : old)
            if (!Traits::isFree(s)) m_slots[freeSlot(hashOf(s))] = std::move(s);
    }

    // The smallest power of two, at least minimum, that keeps count entries at most half full.
    static std::size_t halfFullSize(std::size_t count, std::size_t minimum = 16)
    {
        std::size_t size = minimum;
        while (size < 2 * count) size <<= 1;
        return size;
    }

private:
    std::vector<Slot> m_slots;
};
