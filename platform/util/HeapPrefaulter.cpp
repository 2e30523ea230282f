#include "platform/util/HeapPrefaulter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/util/QlBulkWorkSizes.h"

#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
#ifdef MADV_POPULATE_WRITE
constexpr bool kSupported = true;
constexpr int kPopulate = MADV_POPULATE_WRITE;
#else
constexpr bool kSupported = false;
constexpr int kPopulate = 0;
#endif
// How far the heap grows ahead of what the allocator hands out while loading, and the
// allocator's own defaults, put back afterwards.
constexpr int kLeadBytes = 32 << 20;
constexpr int kDefaultTopPad = 128 << 10;
constexpr int kDefaultTrimThreshold = 128 << 10;
constexpr std::uintptr_t kStep = 256u << 10;

std::uintptr_t programBreak() { return std::uintptr_t(syscall(SYS_brk, 0)); }

struct Helper {
    std::mutex mutex;
    int users = 0;
    std::atomic<bool> stop{false};
    // The helper waits its rounds on this, so that the last user's stop ends it at once.
    std::mutex roundMutex;
    std::condition_variable round;
    std::thread thread;
};
Helper& helper()
{
    static Helper h;
    return h;
}

void run(Helper& h)
{
    std::atomic<bool>& stop = h.stop;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    auto roundUp = [page](std::uintptr_t a) { return (a + page - 1) & ~(page - 1); };
    std::uintptr_t done = roundUp(programBreak());
    std::uintptr_t seen = done;
    while (!stop.load(std::memory_order_relaxed)) {
        {
            std::unique_lock lock(h.roundMutex);
            if (h.round.wait_for(lock, std::chrono::microseconds(500),
                                 [&stop] { return stop.load(std::memory_order_relaxed); }))
                return;
        }
        const std::uintptr_t now = programBreak();
        if (now < done) done = roundUp(now);   // the heap shrank
        // Up to the end seen one round ago: by then the allocator has set up the new range
        // (huge pages) as it wants.
        const std::uintptr_t upTo = roundUp(std::min(seen, now));
        seen = now;
        while (done < upTo && !stop.load(std::memory_order_relaxed)) {
            const std::uintptr_t len = std::min(kStep, upTo - done);
            if (madvise(reinterpret_cast<void*>(done), len, kPopulate) != 0) {
                if (errno == EINVAL) return;
            } else {
                // A read of each page from here too: some hypervisors map a page for the
                // process only at its first access.
                for (std::uintptr_t a = done; a < done + len; a += page)
                    (void)__atomic_load_n(reinterpret_cast<const char*>(a), __ATOMIC_RELAXED);
            }
            done += len;
        }
    }
}
} // namespace

std::uint64_t HeapPrefaulter::heapInUse()
{
    // The allocator's own count walks every arena's free lists (half a second for a heap of a few
    // gigabytes); the kernel's count of the process's private pages is one short read.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    unsigned long long size = 0, resident = 0, shared = 0;
    if (std::sscanf(text, "%llu %llu %llu", &size, &resident, &shared) != 3 || shared > resident) return 0;
    return std::uint64_t(resident - shared) * std::uint64_t(sysconf(_SC_PAGESIZE));
}

HeapPrefaulter::HeapPrefaulter()
{
    if (heapInUse() >= QlBulkWorkSizes::kPrefaultHeapBytes) start();
}

HeapPrefaulter::HeapPrefaulter(std::uint64_t loadBytes)
{
    if (loadBytes >= QlBulkWorkSizes::kPrefaultLoadBytes) start();
}

void HeapPrefaulter::start()
{
    if (!kSupported) return;
    Helper& h = helper();
    std::lock_guard lock(h.mutex);
    m_started = true;
    if (h.users++ > 0) return;
    // The heap must not shrink under the helper's reads: no trimming until it has stopped.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_TOP_PAD, kLeadBytes);
    h.stop = false;
    try {
        h.thread = std::thread(run, std::ref(h));
    } catch (const std::system_error&) {
        // No thread: load without the helper.
    }
}

HeapPrefaulter::~HeapPrefaulter()
{
    if (!m_started) return;
    Helper& h = helper();
    std::lock_guard lock(h.mutex);
    if (--h.users > 0) return;
    {
        std::lock_guard roundLock(h.roundMutex);
        h.stop = true;
    }
    h.round.notify_all();
    if (h.thread.joinable()) h.thread.join();
    // The next free at the heap's top gives the unused lead back (trimming every arena now would
    // walk the whole heap).
    mallopt(M_TOP_PAD, kDefaultTopPad);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}
