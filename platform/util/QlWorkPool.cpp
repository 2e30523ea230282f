/*
 * Runs posted tasks from one queue, either on the pool's threads or, when there are none, on the
 * thread that calls wait(). post() queues a task and counts it in m_pending; run() takes it, runs
 * it unlocked and counts it off, and the last one wakes the waiter. Queue, count and stop flag are
 * touched under m_mutex only.
 */
#include "platform/util/QlWorkPool.h"

#include <cstdlib>
#include <system_error>

#include <sched.h>

unsigned QlWorkPool::threadsSetting()
{
    const char* text = std::getenv("ZV_THREADS");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text, &end, 10);
    // More threads than this would only cost start-up time and stacks.
    constexpr unsigned long kMost = 1024;
    // "8x" leaves *end at the x and gives 0. "-1" wraps to a huge value and is caught by the upper
    // limit, as is an overflow.
    if (*end || n == 0 || n > kMost) return 0;
    return unsigned(n);
}

unsigned QlWorkPool::usableCores()
{
    if (const unsigned n = threadsSetting()) return n;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return unsigned(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

QlWorkPool::QlWorkPool(unsigned threads)
{
    if (threads == kOnWaitingThread) return;
    if (threads == 0) threads = usableCores();
    m_threads.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this, i] { run(i); });
    } catch (const std::system_error&) {
        if (m_threads.empty()) throw;   // fewer threads serve as well; none cannot
    }
}

QlWorkPool::~QlWorkPool()
{
    // Stopping comes after the wait, so tasks already posted, and those they post, still run
    // before the threads are joined.
    wait();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void QlWorkPool::post(Task task)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        // Counted under the same lock as the push. A task that posts another does so before it is
        // counted off itself, so m_pending cannot reach 0 between the two.
        ++m_pending;
    }
    m_work.notify_one();
}

// Must not be called from a task on a pool thread: that task is itself still pending, so the count
// would not reach 0.
void QlWorkPool::wait(const std::function<void()>& wake, std::chrono::milliseconds interval)
{
    if (m_threads.empty()) {
        runHere(wake, interval);
        return;
    }
    std::unique_lock lock(m_mutex);
    while (m_pending) {
        if (wake) {
            m_done.wait_for(lock, interval);
            // wake runs unlocked, so the workers go on meanwhile and wake may itself post.
            lock.unlock();
            wake();
            lock.lock();
        } else {
            m_done.wait(lock);
        }
    }
    if (wake) {
        lock.unlock();
        wake();
    }
}

void QlWorkPool::run(unsigned worker)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // The queue is looked at rather than m_stop, so tasks still queued are run before the
        // thread ends.
        if (m_queue.empty()) return;   // stopping
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        task(worker);
        // Frees what the task captured before it is counted off, so those objects are gone when
        // wait() returns.
        task = nullptr;
        lock.lock();
        // The waiter is told when all is done; for progress it wakes on its own at the interval.
        if (--m_pending == 0) m_done.notify_all();
    }
}

void QlWorkPool::runHere(const std::function<void()>& wake, std::chrono::milliseconds interval)
{
    auto due = std::chrono::steady_clock::now() + interval;
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        task(0);
        task = nullptr;
        // wake can only come between two tasks here, so a long task delays it beyond the interval.
        if (wake && std::chrono::steady_clock::now() >= due) {
            wake();
            due = std::chrono::steady_clock::now() + interval;
        }
        lock.lock();
        --m_pending;
    }
    lock.unlock();
    if (wake) wake();
}
