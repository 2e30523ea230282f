#include "platform/repository/StringPool.h"

#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "platform/util/QlOpenTable.h"

namespace {
// Strings by id, and an open-addressed table of ids by hash: a lookup reads one slot run and
// the strings it names, with no node to chase.
//
// Shared by every thread (parallel loads intern from their workers). The table is guarded by
// mutex: lookups hold it shared, insertions exclusive. The strings live in chunks that never
// move; a chunk's pointer and a string are written before the id that reaches them is handed
// out (under the exclusive lock), so str() needs no lock: whoever holds an id got it after that.
// Chunk k holds 2^(k+b) strings (b: kFirstChunkBits), made as their ids are handed out: a
// process that interns a few hundred keys touches a few pages, whatever the pool could hold.
struct Pool {
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = 0;   // 0: free (the empty string is never in the table)
    };
    struct Traits {
        static bool isFree(const Slot& s) { return s.id == 0; }
    };
    static constexpr unsigned kFirstChunkBits = 10;
    static constexpr unsigned kChunks = 33 - kFirstChunkBits;   // enough for every 32-bit id

    // The lock on a cache line of its own: readers taking it must not slow str(), which reads
    // the chunks and the size beside it.
    alignas(64) std::shared_mutex mutex;
    alignas(64) std::array<std::atomic<std::string*>, kChunks> chunks{};
    std::atomic<std::uint32_t> size{0};
    QlOpenTable<Slot, Traits> slots = QlOpenTable<Slot, Traits>(1024);
    std::size_t count = 0;

    Pool() { add(std::string_view()); }
    ~Pool()
    {
        const std::uint32_t n = size.load(std::memory_order_relaxed);
        for (std::uint32_t id = 0; id < n; ++id) std::destroy_at(&slot(id));
        for (unsigned k = 0; k < kChunks; ++k)
            if (std::string* c = chunks[k].load(std::memory_order_relaxed))
                std::allocator<std::string>().deallocate(c, chunkSize(k));
    }

    static std::size_t chunkSize(unsigned k) { return std::size_t(1) << (k + kFirstChunkBits); }
    // The chunk of an id and its place there.
    static unsigned chunkOf(std::uint32_t id)
    {
        return unsigned(std::bit_width(std::uint64_t(id) + chunkSize(0))) - 1 - kFirstChunkBits;
    }
    static std::size_t placeOf(std::uint32_t id, unsigned k) { return std::uint64_t(id) + chunkSize(0) - chunkSize(k); }

    std::string& slot(std::uint32_t id) const
    {
        const unsigned k = chunkOf(id);
        return chunks[k].load(std::memory_order_acquire)[placeOf(id, k)];
    }
    const std::string& at(std::uint32_t id) const { return slot(id); }

    static std::uint32_t hashOf(std::string_view text) { return std::uint32_t(std::hash<std::string_view>()(text)); }

    // The slot holding text, or the free slot where it would go (mutex held).
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const
    {
        return slots.probe(hash, [&](const Slot& s) { return s.hash == hash && at(s.id) == text; });
    }

    // Stores text under the next id (mutex held exclusively).
    std::uint32_t add(std::string_view text)
    {
        const std::uint32_t id = size.load(std::memory_order_relaxed);
        const unsigned k = chunkOf(id);
        std::atomic<std::string*>& chunk = chunks[k];
        if (!chunk.load(std::memory_order_relaxed))
            chunk.store(std::allocator<std::string>().allocate(chunkSize(k)), std::memory_order_release);
        std::construct_at(chunk.load(std::memory_order_relaxed) + placeOf(id, k), text);
        size.store(id + 1, std::memory_order_release);
        return id;
    }

    void grow()
    {
        slots.rehash(2 * slots.size(), [](const Slot& s) { return s.hash; });
    }
};

Pool& pool()
{
    static Pool p;
    return p;
}

// Each thread remembers the ids it found last, by hash, so that threads asking for the same
// keys at once do not all take the table's lock. An id never changes its text, so a remembered
// id whose text matches is right; an id is only remembered once handed out. A text found
// missing is remembered with the pool's size then: while no text has been added since, it is
// still missing.
struct RecentIds {
    static constexpr std::size_t kSize = 256;
    struct Missing {
        std::string text;
        std::uint32_t size = 0;   // the pool's size when it was missing; 0: none remembered
    };
    std::array<std::uint32_t, kSize> ids{};
    std::array<Missing, kSize / 4> missing{};

    std::uint32_t find(const Pool& p, std::string_view text, std::uint32_t hash) const
    {
        const std::uint32_t id = ids[hash % kSize];
        return id && p.at(id) == text ? id : 0;
    }
    void note(std::uint32_t hash, std::uint32_t id) { ids[hash % kSize] = id; }
    bool knownMissing(const Pool& p, std::string_view text, std::uint32_t hash) const
    {
        const Missing& m = missing[hash % missing.size()];
        return m.size != 0 && m.size == p.size.load(std::memory_order_acquire) && m.text == text;
    }
    void noteMissing(std::string_view text, std::uint32_t hash, std::uint32_t size)
    {
        Missing& m = missing[hash % missing.size()];
        m.text.assign(text);
        m.size = size;
    }
};
thread_local RecentIds t_recent;
} // namespace

std::uint32_t StringPool::intern(std::string_view text)
{
    if (text.empty()) return 0;
    Pool& p = pool();
    const std::uint32_t hash = Pool::hashOf(text);
    if (const std::uint32_t id = t_recent.find(p, text, hash)) return id;
    {
        std::shared_lock lock(p.mutex);
        if (const std::uint32_t id = p.slots[p.slotOf(text, hash)].id) {
            t_recent.note(hash, id);
            return id;
        }
    }
    std::unique_lock lock(p.mutex);
    std::size_t at = p.slotOf(text, hash);
    if (p.slots[at].id) return p.slots[at].id;   // another thread was first
    if (2 * (p.count + 1) > p.slots.size()) {
        p.grow();
        at = p.slotOf(text, hash);
    }
    const std::uint32_t id = p.add(text);
    p.slots[at] = {hash, id};
    ++p.count;
    t_recent.note(hash, id);
    return id;
}

std::uint32_t StringPool::find(std::string_view text)
{
    if (text.empty()) return 0;
    Pool& p = pool();
    const std::uint32_t hash = Pool::hashOf(text);
    if (const std::uint32_t id = t_recent.find(p, text, hash)) return id;
    if (t_recent.knownMissing(p, text, hash)) return 0;
    std::shared_lock lock(p.mutex);
    const std::uint32_t id = p.slots[p.slotOf(text, hash)].id;
    if (id)
        t_recent.note(hash, id);
    else   // the size read under the lock: no text was added between it and this answer
        t_recent.noteMissing(text, hash, p.size.load(std::memory_order_relaxed));
    return id;
}

const std::string& StringPool::str(std::uint32_t id)
{
    const Pool& p = pool();
    return id < p.size.load(std::memory_order_acquire) ? p.at(id) : p.at(0);
}
