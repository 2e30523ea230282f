/*
 * Holds elements that have no owner yet, spread over shards that each pair a lock with a pointer
 * set. The element's address picks its shard, so keep, take and contains for one element meet at
 * the same lock, while threads busy with different shards do not wait for each other. Ownership
 * goes in through keep and comes out through take; what is still kept at the end is deleted by the
 * destructor.
 */
#include "platform/repository/UnownedElements.h"

#include <mutex>
#include <utility>

#include "platform/repository/IDObject.h"
#include "platform/util/QlPointerHash.h"

UnownedElements::~UnownedElements()
{
    for (Shard& shard : m_shards) {
        // Emptied first: a destructor that asks finds nothing kept.
        const QlPointerSet elements = [&shard] {
            const std::lock_guard lock(shard.mutex);
            QlPointerSet out = std::move(shard.elements);
            shard.elements.reset();
            return out;
        }();
        // Runs with the shard unlocked: an element's destructor that calls back here would
        // otherwise wait forever for the mutex its own thread holds.
        elements.forEach([](const void* element) { delete static_cast<const IDObject*>(element); });
    }
}

UnownedElements::Shard& UnownedElements::shardOf(const IDObject* element) const
{
    // The hash's high bits pick the shard; the set's table uses the low ones.
    return m_shards[(qlPointerHash(element) >> 40) % kShards];
}

void UnownedElements::keep(std::unique_ptr<IDObject> element)
{
    if (!element) return;
    Shard& shard = shardOf(element.get());
    const std::lock_guard lock(shard.mutex);
    if (shard.elements.contains(element.get())) return;
    shard.elements.insert(element.release());
}

std::unique_ptr<IDObject> UnownedElements::take(const IDObject* element)
{
    {
        Shard& shard = shardOf(element);
        const std::lock_guard lock(shard.mutex);
        if (!shard.elements.erase(element)) return nullptr;
    }
    return std::unique_ptr<IDObject>(const_cast<IDObject*>(element));
}

bool UnownedElements::contains(const IDObject* element) const
{
    const Shard& shard = shardOf(element);
    const std::lock_guard lock(shard.mutex);
    return shard.elements.contains(element);
}

std::size_t UnownedElements::size() const
{
    std::size_t count = 0;
    // Shards are locked one after another, so the sum can mix moments while other threads keep or
    // take.
    for (const Shard& shard : m_shards) {
        const std::lock_guard lock(shard.mutex);
        count += shard.elements.size();
    }
    return count;
}
