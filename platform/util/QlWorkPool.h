#pragma once
// A small pool of threads for bulk work split into coarse tasks (one unit file each, say): tasks
// may post more tasks; the thread that made the pool waits for all of them and is woken now and
// then to report progress. Plain std::thread with a mutex-guarded queue: tasks are few and big
// (thousands, each a file), so a work-stealing library would buy nothing, and the sanitizers
// understand these primitives without annotations.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QlWorkPool {
public:
    // A task runs on one of the pool's threads and is told which (0 .. threads-1), so that it can
    // use that thread's scratch state. Tasks must not throw.
    using Task = std::function<void(unsigned worker)>;

    // No thread at all: wait() runs the tasks on the waiting thread, as worker 0. For work too
    // small to pay for starting threads.
    static constexpr unsigned kOnWaitingThread = ~0u;

    // threads 0: the usable cores. Fewer when the system gives fewer (at least one, else
    // std::system_error).
    explicit QlWorkPool(unsigned threads = 0);
    // Waits for the tasks posted so far, then stops the threads.
    ~QlWorkPool();
    QlWorkPool(const QlWorkPool&) = delete;
    QlWorkPool& operator=(const QlWorkPool&) = delete;

    // The workers tasks are told of (1 for kOnWaitingThread).
    unsigned threads() const { return m_threads.empty() ? 1u : unsigned(m_threads.size()); }
    // From any thread, tasks included.
    void post(Task task);
    // Until every posted task (and every task they post) has run. wake, when given, runs on the
    // waiting thread every interval and once at the end.
    void wait(const std::function<void()>& wake = {},
              std::chrono::milliseconds interval = std::chrono::milliseconds(20));

    // The threads bulk work may use: the cores this process may run on (its affinity mask), or
    // the count the environment variable ZV_THREADS gives (1: every bulk job on one thread); at
    // least 1. Read at each call, so that one process can run the same work on either count.
    static unsigned usableCores();
    // The ZV_THREADS count, 0 when it is unset or no positive number.
    static unsigned threadsSetting();

private:
    void run(unsigned worker);
    void runHere(const std::function<void()>& wake, std::chrono::milliseconds interval);

    std::mutex m_mutex;
    std::condition_variable m_work;   // a task came, or the pool stops
    std::condition_variable m_done;   // the last task finished
    std::deque<Task> m_queue;
    std::size_t m_pending = 0;        // posted and not finished
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
