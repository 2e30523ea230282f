#pragma once
// A set of names (views the caller keeps alive). Up to SmallSet names are scanned, with no
// allocation; more are hashed into a shared open-addressing table. An erased name keeps its
// slot as a tombstone, so that probes pass it; a set lives for one short pass.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gemdi/engine/support/ZVNameHash.h"
#include "platform/util/QlOpenTable.h"

class ZVNameSet {
public:
    static constexpr std::size_t SmallSet = 8;

    // expected: the names to come; a table is made for more than SmallSet.
    explicit ZVNameSet(std::size_t expected)
    {
        if (expected > SmallSet) m_table.assign(Table::halfFullSize(expected));
    }
    [[gnu::always_inline]] void insert(std::string_view name)
    {
        if (find(name) != npos) return;
        if (m_table.empty()) {
            if (m_smallCount < SmallSet) {
                m_small[m_smallCount++] = {name, 0, true, true};
                return;
            }
            growToTable();
        }
        // Tombstones count: the table was sized for every name the pass inserts.
        assert(2 * (m_used + 1) <= m_table.size() && "more names than the set was made for");
        const std::uint64_t hash = zvNameHash(name);
        m_table[m_table.freeSlot(hash)] = {name, hash, true, true};
        ++m_used;
    }
    [[gnu::always_inline]] bool contains(std::string_view name) const { return find(name) != npos; }
    // Whether the name was there.
    [[gnu::always_inline]] bool erase(std::string_view name)
    {
        const std::size_t at = find(name);
        if (at == npos) return false;
        (m_table.empty() ? m_small[at] : m_table[at]).live = false;
        return true;
    }

private:
    static constexpr std::size_t npos = ~std::size_t(0);
    struct Slot {
        std::string_view name;
        std::uint64_t hash = 0;
        bool used = false;
        bool live = false;
    };
    struct Traits {
        static bool isFree(const Slot& s) { return !s.used; }
    };
    using Table = QlOpenTable<Slot, Traits>;

    // The place of name's live slot; npos when the name is not in the set.
    [[gnu::always_inline]] std::size_t find(std::string_view name) const
    {
        if (m_table.empty()) {
            for (std::size_t i = 0; i < m_smallCount; ++i)
                if (m_small[i].live && m_small[i].name == name) return i;
            return npos;
        }
        const std::uint64_t hash = zvNameHash(name);
        return m_table.find(hash, [&](const Slot& s) { return s.live && s.hash == hash && s.name == name; });
    }
    // The small set, full, becomes a table.
    void growToTable()
    {
        const std::array<Slot, SmallSet> small = m_small;
        *this = ZVNameSet(SmallSet + 1);
        for (const Slot& s : small)
            if (s.live) insert(s.name);
    }

    std::array<Slot, SmallSet> m_small{};
    std::size_t m_smallCount = 0;
    Table m_table;
    std::size_t m_used = 0;   // table slots taken, tombstones too
};
