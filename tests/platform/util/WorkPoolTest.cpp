/*
 * Checks QlWorkPool from outside: tasks that post further tasks, the count of usable cores, the
 * mode without threads, and the ZV_THREADS setting. The tests collect results in locals captured
 * by reference, so those locals have to outlive the pool or the wait. Two tests change state
 * beyond their own scope, the thread's core affinity and the environment, and put it back before
 * they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/util/QlWorkPool.h"

TEST(QlWorkPool, TasksThatPostTasksAllRunBeforeWaitEnds)
{
    QlWorkPool pool(3);
    ASSERT_EQ(pool.threads(), 3u);
    std::atomic<int> ran{0};
    std::atomic<bool> workerInRange{true};
    // A tree of tasks: each of depth d posts two of depth d + 1, down to depth 6 (127 in all).
    std::function<void(int)> spawn = [&](int depth) {
        // depth is copied because the task runs after this call has returned; the rest is captured
        // by reference and stays alive until the wait below ends. The levels hold 1 + 2 + 4 + ...
        // + 64 = 127 tasks.
        pool.post([&, depth](unsigned worker) {
            if (worker >= 3) workerInRange = false;
            ++ran;
            if (depth < 6) {
                spawn(depth + 1);
                spawn(depth + 1);
            }
        });
    };
    spawn(0);
    int wakes = 0;
    const std::thread::id waiter = std::this_thread::get_id();
    // Plain, not atomic, like wakes: the callback is expected on the waiting thread alone, which
    // is what this flag checks.
    bool wokenElsewhere = false;
    pool.wait([&] {
        ++wakes;
        wokenElsewhere |= std::this_thread::get_id() != waiter;
    });
    EXPECT_EQ(ran, 127);
    EXPECT_TRUE(workerInRange);
    EXPECT_GE(wakes, 1);
    EXPECT_FALSE(wokenElsewhere);
    // The pool serves again after a wait.
    pool.post([&](unsigned) { ++ran; });
    pool.wait();
    EXPECT_EQ(ran, 128);
}

TEST(QlWorkPool, TheUsableCoresFollowTheAffinity)
{
    // Kept so that the narrowed affinity can be undone; otherwise later tests would run on one
    // core.
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &saved)) {
            // The first core already allowed is taken, since asking for a core outside the
            // permitted set could fail.
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(QlWorkPool::usableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(QlWorkPool::usableCores(), unsigned(CPU_COUNT(&saved)));
}

TEST(QlWorkPool, OnTheWaitingThreadTasksRunThereInOrderAndNoThreadStarts)
{
    const std::thread::id waiter = std::this_thread::get_id();
    std::vector<int> order;
    bool elsewhere = false;
    unsigned highestWorker = 0;
    int wakes = 0;
    {
        // The pool has its own scope so that its destructor runs before the final checks and has
        // to perform the task posted last.
        QlWorkPool pool(QlWorkPool::kOnWaitingThread);
        EXPECT_EQ(pool.threads(), 1u);
        std::function<void(int)> spawn = [&](int n) {
            pool.post([&, n](unsigned worker) {
                elsewhere |= std::this_thread::get_id() != waiter;
                highestWorker = std::max(highestWorker, worker);
                order.push_back(n);
                if (n < 4) spawn(n + 1);   // a task posting a task
            });
        };
        spawn(0);
        spawn(10);
        EXPECT_TRUE(order.empty());   // nothing runs before the wait
        pool.wait([&] { ++wakes; });
        // First in, first out: 0 and 10 are queued before the wait, 0 then posts 1 behind 10, and
        // 1 to 4 follow one after another.
        EXPECT_EQ(order, (std::vector<int>{0, 10, 1, 2, 3, 4}));
        pool.post([&](unsigned) { order.push_back(99); });
    }   // the end waits too
    EXPECT_EQ(order.back(), 99);
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(highestWorker, 0u);
    EXPECT_GE(wakes, 1);
}

TEST(QlWorkPool, ThreadsSettingGivesTheCountAndIgnoresNonsense)
{
    const unsigned cores = QlWorkPool::usableCores();
    const struct {
        const char* value;
        unsigned expected;   // 0: the cores
    } rows[] = {{"1", 1}, {"8", 8}, {"3", 3}, {"0", 0}, {"-2", 0}, {"eight", 0}, {"4x", 0}, {"", 0}, {"99999", 0}};
    for (const auto& row : rows) {
        ASSERT_EQ(setenv("ZV_THREADS", row.value, 1), 0);
        EXPECT_EQ(QlWorkPool::usableCores(), row.expected ? row.expected : cores) << row.value;
        EXPECT_EQ(QlWorkPool::threadsSetting(), row.expected) << row.value;
    }
    unsetenv("ZV_THREADS");
    EXPECT_EQ(QlWorkPool::usableCores(), cores);
    // A pool of the default size follows the setting.
    setenv("ZV_THREADS", "2", 1);
    {
        QlWorkPool pool;
        EXPECT_EQ(pool.threads(), 2u);
    }
    unsetenv("ZV_THREADS");
}
