/*
 * Maps elements to nodes in two phases: plain access to one table, and shared access between
 * beginSharing and endSharing. The public find, set and erase branch on m_sharing. While shared,
 * the table is not resized: values change atomically, keys it cannot take go to m_aside under a
 * mutex, and erased keys are only marked. endSharing then removes the marked keys and moves the
 * waiting entries in.
 */
#include "gemdi/engine/tree/CZVNodeRegistry.h"

#include <cassert>
#include <thread>

bool CZVNodeRegistry::find(const IDObject* element, IZVTreeNode*& node) const
{
    node = nullptr;
    if (!element) return false;
    if (m_sharing) return findShared(element, node);
    IZVTreeNode* const* entry = m_map.find(element);
    if (!entry) return false;
    node = decoded(*entry);
    return true;
}

void CZVNodeRegistry::set(const IDObject* element, IZVTreeNode* node)
{
    if (!element) return;
    if (m_sharing) {
        setShared(element, node);
        return;
    }
    // With 17 slots, a set that finds 16 entries first rebuilds to 35, even if the key is already
    // present.
    if (m_map.size() + 1 >= m_map.bucketCount())
        rebuild(std::uint32_t(m_map.bucketCount() * 2 + 1));   // never full
    m_map.insert(element) = stored(node);
}

bool CZVNodeRegistry::erase(const IDObject* element)
{
    if (!element) return false;
    if (m_sharing) return eraseShared(element);
    return m_map.erase(element);
}

void CZVNodeRegistry::rebuild(std::uint32_t buckets)
{
    assert(!m_sharing);
    if (buckets <= m_map.size()) buckets = std::uint32_t(m_map.size() + 1);
    m_map.rebuild(buckets);
}

void CZVNodeRegistry::clear()
{
    assert(!m_sharing);
    m_map.clear();
}

void CZVNodeRegistry::beginSharing()
{
    const std::size_t slots = m_map.bucketCount();
    // The division comes first: 17 slots give min(15, 9) = 9, and 191 give min(189, 171) = 171.
    m_sharedLimit = slots < 3 ? 0 : std::min(slots - 2, slots / 10 * 9);
    m_aside.clear();
    m_erasedShared.clear();
    m_anyAside = false;
    m_sharing = true;
}

void CZVNodeRegistry::endSharing()
{
    // Cleared first, so that the set calls below take the unshared path and may rebuild the table.
    m_sharing = false;
    for (const IDObject* element : m_erasedShared) {
        IZVTreeNode* const* entry = m_map.find(element);
        // A key erased and then set again holds a live value by now and has to stay.
        if (entry && *entry == erased()) m_map.erase(element);
    }
    m_erasedShared.clear();
    for (const auto& [element, value] : m_aside) set(element, decoded(value));
    m_aside.clear();
    m_anyAside = false;
}

bool CZVNodeRegistry::findShared(const IDObject* element, IZVTreeNode*& node) const
{
    if (IZVTreeNode* const* entry = m_map.findShared(element)) {
        std::atomic_ref<IZVTreeNode*> value(*const_cast<IZVTreeNode**>(entry));
        IZVTreeNode* seen = value.load(std::memory_order_acquire);
        // A null value means that another thread has claimed the slot but not yet stored its node.
        while (!seen) {
            std::this_thread::yield();   // its setter writes it in a moment
            seen = value.load(std::memory_order_acquire);
        }
        if (seen == erased()) return false;
        node = decoded(seen);
        return true;
    }
    if (!m_anyAside.load(std::memory_order_acquire)) return false;
    const std::lock_guard lock(m_asideMutex);
    const auto it = m_aside.find(element);
    if (it == m_aside.end()) return false;
    node = decoded(it->second);
    return true;
}

void CZVNodeRegistry::setShared(const IDObject* element, IZVTreeNode* node)
{
    // An element already waiting aside is updated there, so it does not get a second entry in the
    // table.
    if (m_anyAside.load(std::memory_order_acquire)) {
        const std::lock_guard lock(m_asideMutex);
        if (const auto it = m_aside.find(element); it != m_aside.end()) {
            it->second = stored(node);
            return;
        }
    }
    // A table of under three slots takes no key while shared (one slot stays free).
    if (IZVTreeNode** entry = m_sharedLimit ? m_map.insertShared(element, m_sharedLimit) : nullptr) {
        // The release store pairs with the acquire load in findShared: a thread that sees the node
        // also sees what was written before it.
        std::atomic_ref<IZVTreeNode*>(*entry).store(stored(node), std::memory_order_release);
        return;
    }
    const std::lock_guard lock(m_asideMutex);
    m_aside[element] = stored(node);
    // Raised after the insertion; until then lookups that miss the table skip the mutex.
    m_anyAside.store(true, std::memory_order_release);
}

bool CZVNodeRegistry::eraseShared(const IDObject* element)
{
    if (IZVTreeNode** entry = m_map.findShared(element)) {
        std::atomic_ref<IZVTreeNode*> value(*entry);
        IZVTreeNode* seen = value.load(std::memory_order_acquire);
        if (!seen || seen == erased()) return false;
        // Only the value is marked; the key keeps its slot until endSharing.
        value.store(erased(), std::memory_order_release);
        const std::lock_guard lock(m_asideMutex);
        m_erasedShared.push_back(element);
        return true;
    }
    if (!m_anyAside.load(std::memory_order_acquire)) return false;
    const std::lock_guard lock(m_asideMutex);
    return m_aside.erase(element) > 0;
}
