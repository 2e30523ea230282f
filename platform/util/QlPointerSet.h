#pragma once
// A set of pointers: open addressing (QlOpenTable) at most half full, no allocation per entry.
// Null is never an entry.
#include <cstddef>

#include "platform/util/QlOpenTable.h"
#include "platform/util/QlPointerHash.h"

class QlPointerSet {
public:
    // Room for count entries without growing.
    void reserve(std::size_t count)
    {
        if (2 * count <= m_table.size()) return;
        if (m_count == 0)
            m_table.assign(Table::halfFullSize(count));
        else
            grow(Table::halfFullSize(count));
    }
    // False when pointer was there already (or is null).
    [[gnu::always_inline]] bool insert(const void* pointer)
    {
        if (!pointer) return false;
        if (2 * (m_count + 1) > m_table.size()) grow(Table::halfFullSize(m_count + 1, FirstSize));
        const void*& slot = m_table[m_table.probe(qlPointerHash(pointer), Is{pointer})];
        if (slot) return false;
        slot = pointer;
        ++m_count;
        return true;
    }
    [[gnu::always_inline]] bool contains(const void* pointer) const
    {
        return pointer && m_count && m_table.find(qlPointerHash(pointer), Is{pointer}) != Table::npos;
    }
    // False when pointer was not there.
    bool erase(const void* pointer)
    {
        if (!pointer || !m_count) return false;
        const std::size_t at = m_table.find(qlPointerHash(pointer), Is{pointer});
        if (at == Table::npos) return false;
        m_table.erase(at, [](const void* p) { return qlPointerHash(p); });
        --m_count;
        return true;
    }
    std::size_t size() const { return m_count; }
    // Calls visit(pointer) for every entry, in table order.
    template <class Visit> void forEach(Visit&& visit) const
    {
        for (const void* p : m_table.entries())
            if (p) visit(p);
    }
    // Empty, with no storage.
    void reset()
    {
        m_table = Table();
        m_count = 0;
    }

private:
    static constexpr std::size_t FirstSize = 16;
    struct Traits {
        static bool isFree(const void* p) { return p == nullptr; }
    };
    using Table = QlOpenTable<const void*, Traits>;
    struct Is {
        const void* pointer;
        bool operator()(const void* p) const { return p == pointer; }
    };
    void grow(std::size_t size)
    {
        m_table.rehash(size, [](const void* p) { return qlPointerHash(p); });
    }

    Table m_table;
    std::size_t m_count = 0;
};
