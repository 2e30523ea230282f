#pragma once
// Element -> tree node map of the node factory, over a prime number of slots, so that the
// bucket count is the one the factory sets. Entries may hold null nodes. While the tree's
// containment is built on several threads the map is shared: every thread finds, sets and erases
// without a lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/support/ZVPointerMap.h"

class IDObject;
class IZVTreeNode;

class CZVNodeRegistry {
public:
    explicit CZVNodeRegistry(std::uint32_t buckets) : m_map(buckets ? buckets : 1) {}

    // The entries (not while shared).
    std::size_t size() const { return m_map.size(); }
    std::uint32_t bucketCount() const { return std::uint32_t(m_map.bucketCount()); }

    // Whether element has an entry, and its node (an entry may itself hold a null node).
    bool find(const IDObject* element, IZVTreeNode*& node) const;
    bool contains(const IDObject* element) const
    {
        IZVTreeNode* node = nullptr;
        return find(element, node);
    }
    IZVTreeNode* lookup(const IDObject* element) const
    {
        IZVTreeNode* node = nullptr;
        find(element, node);
        return node;
    }
    void set(const IDObject* element, IZVTreeNode* node);
    // Starts loading the slot of element, so that a later find or set does not wait for it.
    void prefetch(const IDObject* element) const { m_map.prefetch(element); }
    bool erase(const IDObject* element);
    // Moves every entry into a table of the given number of buckets (never fewer than the entries).
    // Not while shared.
    void rebuild(std::uint32_t buckets);
    void clear();

    // From one thread, while no other uses the map: between the two, any thread may find, set and
    // erase (no rebuild or clear). Entries past nine tenths of the slots wait beside the table
    // until endSharing puts them in, growing it.
    void beginSharing();
    void endSharing();
    bool sharing() const { return m_sharing; }

private:
    // Stored values: a null node and an entry erased while shared have marks of their own, so
    // that a null value is one being written (only while shared).
    static IZVTreeNode* noNode() { return reinterpret_cast<IZVTreeNode*>(std::uintptr_t(1)); }
    static IZVTreeNode* erased() { return reinterpret_cast<IZVTreeNode*>(std::uintptr_t(2)); }
    static IZVTreeNode* stored(IZVTreeNode* node) { return node ? node : noNode(); }
    static IZVTreeNode* decoded(IZVTreeNode* value) { return value == noNode() ? nullptr : value; }

    bool findShared(const IDObject* element, IZVTreeNode*& node) const;
    void setShared(const IDObject* element, IZVTreeNode* node);
    bool eraseShared(const IDObject* element);

    // Prime sizes, reduced by remainder. Elements are registered and looked up mostly in model
    // order, which is their allocation order: at a million elements the walk through the table
    // is about a tenth faster than random slots.
    ZVPointerMap<IZVTreeNode*, QlAnySize, ZVAddressOrderHash> m_map;
    bool m_sharing = false;
    std::size_t m_sharedLimit = 0;
    // While shared: the entries past the limit and the keys erased from the table.
    mutable std::mutex m_asideMutex;
    std::unordered_map<const IDObject*, IZVTreeNode*> m_aside;
    std::atomic<bool> m_anyAside{false};
    std::vector<const IDObject*> m_erasedShared;
};
