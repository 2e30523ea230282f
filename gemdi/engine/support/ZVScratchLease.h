#pragma once
// A scratch object lent to one user at a time, kept per thread between uses so that its
// storage is reused: a lease takes a kept item (moved in) or, when every kept one is out (the
// leases nest deeper than Kept), makes one of its own; at its end the item is emptied and kept
// again while fewer than Kept are. Tag tells the users of one type apart.
//
// Emptying: T::recycle() when T has one (it answers false for an item not worth keeping);
// else, for a container, clear(), and an item grown past KeptBytes is not kept. A small T is
// held in the lease itself and moved; a larger one lives on the heap and only its pointer moves.
// Per-thread storage that outlives its users: nothing stale, never emptied from outside.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The per-thread items behind the leases (and behind owners that keep things the same way
// without a scope): taken and given back in any order, at most Kept kept.
template <class Item, std::size_t Kept, class Tag> class ZVKeptItems {
    static_assert(Kept != 0);

public:
    // Moves a kept item into out; false when none is kept.
    static bool take(Item& out)
    {
        Pool& pool = forThread();
        if (!pool.alive || pool.items.empty()) return false;
        out = std::move(pool.items.back());
        pool.items.pop_back();
        return true;
    }
    // Keeps item while fewer than Kept are kept; else it goes.
    static void give(Item&& item)
    {
        giveIf(std::move(item), [](Item&) { return true; });
    }
    // give, when there is room and prepare(item) answers true.
    template <class Prepare> static void giveIf(Item&& item, Prepare&& prepare)
    {
        Pool& pool = forThread();
        if (!pool.alive || pool.items.size() >= Kept || !prepare(item)) return;
        if (pool.items.capacity() == 0) pool.items.reserve(Kept);
        pool.items.push_back(std::move(item));
    }
    static std::size_t count() { return forThread().items.size(); }

private:
    struct Pool {
        std::vector<Item> items;
        bool alive = true;   // owners in other per-thread objects may give back after the pool went
        ~Pool() { alive = false; }
    };
    static Pool& forThread()
    {
        thread_local Pool pool;
        return pool;
    }
};

template <class T, std::size_t Kept, class Tag = T> class ZVScratchLease {
    static constexpr bool Inline = sizeof(T) <= 4 * sizeof(void*);
    using Item = std::conditional_t<Inline, T, std::unique_ptr<T>>;
    using Items = ZVKeptItems<Item, Kept, Tag>;

public:
    static constexpr std::size_t KeptBytes = std::size_t(1) << 17;

    ZVScratchLease()
    {
        if constexpr (Inline) {
            Items::take(m_item);
        } else {
            if (!Items::take(m_item)) m_item = std::make_unique<T>();
        }
    }
    ~ZVScratchLease()
    {
        Items::giveIf(std::move(m_item), [this](Item&) { return recycle(**this); });
    }
    ZVScratchLease(const ZVScratchLease&) = delete;
    ZVScratchLease& operator=(const ZVScratchLease&) = delete;

    T& operator*()
    {
        if constexpr (Inline)
            return m_item;
        else
            return *m_item;
    }
    const T& operator*() const { return **const_cast<ZVScratchLease*>(this); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    // Items kept on this thread now (tests).
    static std::size_t keptCount() { return Items::count(); }

private:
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

    Item m_item{};
};
