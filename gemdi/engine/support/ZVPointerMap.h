#pragma once
// Pointer -> value, open-addressed (QlOpenTable). The owner decides the size and when to grow
// (rebuild); a table must keep a free slot. Null is never a key.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "platform/util/QlOpenTable.h"
#include "platform/util/QlPointerHash.h"

// The one pointer hash: any key pattern spreads over the table.
struct ZVMixedPointerHash {
    static std::uint64_t of(const void* key) { return qlPointerHash(key); }
};

// The address itself: keys met in the order they were allocated land in nearby slots, so a big
// table filled and read in that order is walked rather than hit at random. For prime sizes
// (QlAnySize), whose remainder spreads the regular gaps of allocated addresses.
struct ZVAddressOrderHash {
    static std::uint64_t of(const void* key) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) >> 3; }
};

template <class Value, class Size = QlPowerOfTwoSize, class Hash = ZVMixedPointerHash> class ZVPointerMap {
public:
    explicit ZVPointerMap(std::size_t buckets) : m_table(buckets) {}

    std::size_t size() const { return m_size; }
    std::size_t bucketCount() const { return m_table.size(); }

    // The value of key; null when key is absent.
    Value* find(const void* key)
    {
        const std::size_t at = key ? m_table.find(Hash::of(key), Is{key}) : Table::npos;
        return at == Table::npos ? nullptr : &m_table[at].value;
    }
    const Value* find(const void* key) const { return const_cast<ZVPointerMap*>(this)->find(key); }
    // The value of key, value-initialised when key was absent. Room for it must be there.
    Value& insert(const void* key)
    {
        assert(key && "null is never a key");
        Slot& s = m_table[m_table.probe(Hash::of(key), Is{key})];
        if (!s.key) {
            assert(m_size + 2 <= m_table.size() && "a full table: the owner rebuilds before");
            s.key = key;
            ++m_size;
        }
        return s.value;
    }
    bool erase(const void* key)
    {
        const std::size_t at = key ? m_table.find(Hash::of(key), Is{key}) : Table::npos;
        if (at == Table::npos) return false;
        m_table.erase(at, [](const Slot& s) { return Hash::of(s.key); });
        --m_size;
        return true;
    }
    // Starts loading the home slot of key, so that a later find or insert does not wait for it.
    void prefetch(const void* key) const
    {
        if (key) __builtin_prefetch(&m_table[m_table.home(Hash::of(key))], 1);
    }
    // Moves every entry into a table of buckets slots (more than the entries).
    void rebuild(std::size_t buckets)
    {
        assert(buckets > m_size);
        m_table.rehash(buckets, [](const Slot& s) { return Hash::of(s.key); });
    }
    void clear()
    {
        m_table.clearSlots();
        m_size = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    struct Traits {
        static bool isFree(const Slot& s) { return s.key == nullptr; }
    };
    using Table = QlOpenTable<Slot, Traits, Size>;
    struct Is {
        const void* key;
        bool operator()(const Slot& s) const { return s.key == key; }
    };

    Table m_table;
    std::size_t m_size = 0;
};
