#include "gemdi/engine/tree/ZVBuildClaims.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kNone = 0;   // builder ids are worker + 1

std::atomic<bool> g_active{false};
std::atomic<int> g_sharing{0};
std::atomic<bool> g_cycle{false};
std::atomic<bool> g_everyPassMeetsACycle{false};
thread_local std::uint32_t t_worker = kNone;

std::mutex g_mutex;
// By worker id, under g_mutex: the builder it waits for, the state it waits on and the wake-up
// it waits for (each waiter its own, so that a build that ends wakes only those that wait on it).
std::vector<std::uint32_t> g_waitingFor;
std::vector<const std::atomic<std::uint8_t>*> g_waitingOn;
std::vector<std::unique_ptr<std::condition_variable>> g_wakeUps;
std::atomic<int> g_waiters{0};   // threads in a wait; read by finished without the lock

} // namespace

bool ZVBuildClaims::active() { return g_active.load(std::memory_order_relaxed); }

bool ZVBuildClaims::sharing() { return g_sharing.load(std::memory_order_relaxed) > 0; }
ZVBuildClaims::Sharing::Sharing() { ++g_sharing; }
ZVBuildClaims::Sharing::~Sharing() { --g_sharing; }

ZVBuildClaims::Pass::Pass(unsigned workers)
{
    std::lock_guard lock(g_mutex);
    g_waitingFor.assign(workers + 1, kNone);
    g_waitingOn.assign(workers + 1, nullptr);
    while (g_wakeUps.size() < workers + 1) g_wakeUps.push_back(std::make_unique<std::condition_variable>());
    g_cycle = false;
    g_active = true;
}

ZVBuildClaims::Pass::~Pass() { g_active = false; }

void ZVBuildClaims::enterWorker(unsigned worker) { t_worker = worker + 1; }
void ZVBuildClaims::leaveWorker() { t_worker = kNone; }

bool ZVBuildClaims::claim(std::atomic<std::uint8_t>& state, std::atomic<std::uint32_t>& builder)
{
    std::uint8_t expected = 0;
    if (state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        builder.store(t_worker, std::memory_order_release);
        return true;
    }
    if (expected == 2) return false;
    std::unique_lock lock(g_mutex);
    for (;;) {
        if (state.load() == 2) return false;
        const std::uint32_t holder = builder.load(std::memory_order_acquire);
        if (holder == kNone) {
            // Claimed a moment ago and its builder not yet written: ask again.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
            continue;
        }
        if (holder == t_worker) return false;   // on this thread's own stack
        for (std::uint32_t w = holder; w != kNone && w < g_waitingFor.size(); w = g_waitingFor[w])
            if (w == t_worker) {
                g_cycle = true;
                return false;
            }
        if (t_worker >= g_waitingFor.size()) {
            // Not one of the pass's workers: nobody waits on this thread, so no cycle; it asks
            // again now and then.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
            continue;
        }
        g_waitingFor[t_worker] = holder;
        g_waitingOn[t_worker] = &state;
        // Counted before the state is read again: finished either sees the count or this
        // thread sees the state.
        ++g_waiters;
        g_wakeUps[t_worker]->wait(lock, [&] { return state.load() == 2; });
        --g_waiters;
        g_waitingFor[t_worker] = kNone;
        g_waitingOn[t_worker] = nullptr;
        return false;
    }
}

void ZVBuildClaims::finished(std::atomic<std::uint8_t>& state, std::atomic<std::uint32_t>& builder)
{
    builder.store(kNone, std::memory_order_relaxed);
    state.store(2);
    if (g_waiters.load() == 0) return;
    // A waiter between its last look at the state and its wait holds the lock.
    const std::lock_guard lock(g_mutex);
    for (std::size_t w = 0; w < g_waitingOn.size(); ++w)
        if (g_waitingOn[w] == &state) g_wakeUps[w]->notify_one();
}

bool ZVBuildClaims::cycleSeen() { return g_cycle.load() || g_everyPassMeetsACycle.load(); }
void ZVBuildClaims::setEveryPassMeetsACycleForTests(bool on) { g_everyPassMeetsACycle = on; }
