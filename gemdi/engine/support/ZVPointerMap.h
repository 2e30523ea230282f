#pragma once
// Pointer -> value, open-addressed (QlOpenTable). The owner decides the size and when to grow
// (rebuild); a table must keep a free slot. Null is never a key.
#include <atomic>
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

    // While several threads share the table they use only these two (no insert, erase, rebuild or
    // clear meanwhile); keys are published with release, so a key found has its slot's value in
    // the state its inserter left before publishing. Values are read and written by the caller
    // through std::atomic_ref.
    //
    // The value slot of key, claimed when absent; null when key is absent and the table holds
    // limit keys already (limit at most two under the slots: one stays free).
    Value* insertShared(const void* key, std::size_t limit)
    {
        assert(key && "null is never a key");
        assert(limit + 1 < m_table.size());
        const std::size_t n = m_table.size();
        std::size_t at = m_table.home(Hash::of(key));
        bool counted = false;
        std::atomic_ref<std::size_t> size(m_size);
        for (;;) {
            std::atomic_ref<const void*> slotKey(m_table[at].key);
            const void* seen = slotKey.load(std::memory_order_acquire);
            if (seen == nullptr) {
                if (!counted) {
                    if (size.fetch_add(1, std::memory_order_relaxed) >= limit) {
                        size.fetch_sub(1, std::memory_order_relaxed);
                        return nullptr;
                    }
                    counted = true;
                }
                if (slotKey.compare_exchange_strong(seen, key, std::memory_order_acq_rel)) return &m_table[at].value;
                // Another key took the slot first: look at it again.
            }
            if (seen == key) {
                if (counted) size.fetch_sub(1, std::memory_order_relaxed);
                return &m_table[at].value;
            }
            if (seen != nullptr) at = Size::next(at, n);
        }
    }
    // The value slot of key, null when key is absent.
    Value* findShared(const void* key) const
    {
        if (!key) return nullptr;
        const std::size_t n = m_table.size();
        auto& table = const_cast<Table&>(m_table);
        for (std::size_t at = m_table.home(Hash::of(key));; at = Size::next(at, n)) {
            const void* seen = std::atomic_ref<const void*>(table[at].key).load(std::memory_order_acquire);
            if (seen == key) return &table[at].value;
            if (seen == nullptr) return nullptr;
        }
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
