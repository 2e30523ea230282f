#pragma once
// Element -> tree node map of the node factory: open addressing over a prime number of
// slots, so that the bucket count is the one the factory sets. Entries may hold null nodes.
#include <cstddef>
#include <cstdint>
#include <vector>

class IDObject;
class IZVTreeNode;

class CZVNodeRegistry {
public:
    explicit CZVNodeRegistry(std::uint32_t buckets);

    std::size_t size() const { return m_size; }
    std::uint32_t bucketCount() const { return std::uint32_t(m_slots.size()); }

    // The entry of element: null when absent (an entry may itself hold a null node).
    IZVTreeNode* const* find(const IDObject* element) const;
    IZVTreeNode* lookup(const IDObject* element) const;
    void set(const IDObject* element, IZVTreeNode* node);
    // Starts loading the slot of element, so that a later find or set does not wait for it.
    void prefetch(const IDObject* element) const
    {
        if (element) __builtin_prefetch(&m_slots[home(element)], 1);
    }
    bool erase(const IDObject* element);
    // Moves every entry into a table of the given number of buckets (never fewer than the entries).
    void rebuild(std::uint32_t buckets);
    void clear();

private:
    struct Slot {
        const IDObject* key = nullptr;
        IZVTreeNode* node = nullptr;
    };
    std::size_t home(const IDObject* key) const;
    std::size_t probe(const IDObject* key) const;  // slot of key, or the empty slot where it would go

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};
