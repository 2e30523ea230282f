#pragma once
// Elements without owner that the repository keeps until they are placed: an open-addressed
// set of owning pointers, so keeping and taking one allocates nothing per element and a big
// merge does not rehash a node-based map. Threads that make elements side by side (a merge on
// several threads) share it: the set is split in shards by pointer, each with its own lock.
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/util/QlPointerSet.h"

class IDObject;

class UnownedElements {
public:
    UnownedElements() = default;
    ~UnownedElements();
    UnownedElements(const UnownedElements&) = delete;
    UnownedElements& operator=(const UnownedElements&) = delete;

    // Keeps element; an element kept already stays kept once.
    void keep(std::unique_ptr<IDObject> element);
    // Gives back a kept element; null when element is not kept.
    std::unique_ptr<IDObject> take(const IDObject* element);
    bool contains(const IDObject* element) const;
    std::size_t size() const;

private:
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        QlPointerSet elements;   // owned
    };
    static constexpr std::size_t kShards = 64;
    Shard& shardOf(const IDObject* element) const;
    mutable std::array<Shard, kShards> m_shards;
};
