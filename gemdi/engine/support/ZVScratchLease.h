#pragma once
// A scratch object lent to one user at a time, kept per thread between uses so that its
// storage is reused: a lease takes a kept item (moved in) or, when every kept one is out (the
// leases nest deeper than Kept), makes one of its own; at its end the item is emptied and kept
// again while fewer than Kept are. Tag tells the users of one type apart.
//
// Emptying: T::recycle() when T has one (it answers false for an item not worth keeping);
// else, for a container, clear(), and an item grown past KeptBytes is not kept.
// Per-thread storage that outlives its users: nothing stale, never emptied from outside.
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

template <class T, std::size_t Kept, class Tag = T> class ZVScratchLease {
    static_assert(Kept != 0);

public:
    static constexpr std::size_t KeptBytes = std::size_t(1) << 17;

    ZVScratchLease()
    {
        Pool& pool = forThread();
        if (pool.alive && !pool.items.empty()) {
            m_item = std::move(pool.items.back());
            pool.items.pop_back();
        }
    }
    ~ZVScratchLease()
    {
        Pool& pool = forThread();
        if (!pool.alive || pool.items.size() >= Kept || !recycle(m_item)) return;
        if (pool.items.capacity() == 0) pool.items.reserve(Kept);
        pool.items.push_back(std::move(m_item));
    }
    ZVScratchLease(const ZVScratchLease&) = delete;
    ZVScratchLease& operator=(const ZVScratchLease&) = delete;

    T& operator*() { return m_item; }
    T* operator->() { return &m_item; }

    // Items kept on this thread now (tests).
    static std::size_t keptCount() { return forThread().items.size(); }

private:
    struct Pool {
        std::vector<T> items;
        bool alive = true;   // leases of other per-thread objects may end after the pool
        ~Pool() { alive = false; }
    };
    static Pool& forThread()
    {
        thread_local Pool pool;
        return pool;
    }
    static bool recycle(T& item)
    {
        if constexpr (requires { item.recycle(); }) {
            return item.recycle();
        } else {
            if (item.capacity() * sizeof(*item.data()) > KeptBytes) return false;
            item.clear();
            return true;
        }
    }

    T m_item{};
};
