#pragma once
// Element -> tree node map of the node factory, over a prime number of slots, so that the
// bucket count is the one the factory sets. Entries may hold null nodes.
#include <cstddef>
#include <cstdint>

#include "gemdi/engine/support/ZVPointerMap.h"

class IDObject;
class IZVTreeNode;

class CZVNodeRegistry {
public:
    explicit CZVNodeRegistry(std::uint32_t buckets) : m_map(buckets ? buckets : 1) {}

    std::size_t size() const { return m_map.size(); }
    std::uint32_t bucketCount() const { return std::uint32_t(m_map.bucketCount()); }

    // The entry of element: null when absent (an entry may itself hold a null node).
    IZVTreeNode* const* find(const IDObject* element) const { return m_map.find(element); }
    IZVTreeNode* lookup(const IDObject* element) const
    {
        IZVTreeNode* const* entry = find(element);
        return entry ? *entry : nullptr;
    }
    void set(const IDObject* element, IZVTreeNode* node);
    // Starts loading the slot of element, so that a later find or set does not wait for it.
    void prefetch(const IDObject* element) const { m_map.prefetch(element); }
    bool erase(const IDObject* element) { return m_map.erase(element); }
    // Moves every entry into a table of the given number of buckets (never fewer than the entries).
    void rebuild(std::uint32_t buckets);
    void clear() { m_map.clear(); }

private:
    // Prime sizes, reduced by remainder. Elements are registered and looked up mostly in model
    // order, which is their allocation order: at a million elements the walk through the table
    // is about a tenth faster than random slots.
    ZVPointerMap<IZVTreeNode*, QlAnySize, ZVAddressOrderHash> m_map;
};
