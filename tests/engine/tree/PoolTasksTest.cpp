#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "gemdi/engine/tree/ZVPoolTasks.h"
#include "platform/util/QlWorkPool.h"

namespace {

// Two tasks fail, the later one first: the error given is the earlier task's, as a loop over
// the tasks in order would meet it, and every other task still ran.
TEST(PoolTasks, TheErrorOfTheFirstFailingTaskInOrderIsThrown)
{
    QlWorkPool pool(4);
    std::atomic<bool> laterFailed{false};
    std::atomic<int> ran{0};
    try {
        ZVPoolTasks::run(pool, 100, [&](std::size_t i, unsigned) {
            ++ran;
            if (i == 70) {
                laterFailed = true;
                throw std::runtime_error("task 70");
            }
            if (i == 10) {
                // Waits for task 70 to fail first (not for ever: a pool of one thread runs
                // the tasks in order).
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                while (!laterFailed && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                throw std::runtime_error("task 10");
            }
        });
        FAIL() << "no error thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "task 10");
    }
    EXPECT_EQ(ran.load(), 100);
}

// While the pool works, the meter installed on the waiting thread is told now and then, so that
// a busy bar keeps moving through a long pass; the pool's threads never call it.
TEST(PoolTasks, TheWaitingThreadsMeterKeepsBeingTold)
{
    struct Meter : IQLXZeltaVineProgressMeter {
        std::atomic<int> told{0};
        std::atomic<bool> elsewhere{false};
        std::thread::id owner = std::this_thread::get_id();
        void onTick(std::uint32_t, std::uint64_t) override
        {
            ++told;
            if (std::this_thread::get_id() != owner) elsewhere = true;
        }
    } meter;
    IQLXZeltaVineProgressMeter* previous = IQLXZeltaVineProgressMeter::installed();
    IQLXZeltaVineProgressMeter::install(&meter);
    QlWorkPool pool(2);
    ZVPoolTasks::run(pool, 4, [](std::size_t, unsigned) {
        IQLXZeltaVineProgressMeter::tickDiff(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    });
    IQLXZeltaVineProgressMeter::install(previous);
    EXPECT_GE(meter.told.load(), 3);
    EXPECT_FALSE(meter.elsewhere.load());
}

} // namespace
