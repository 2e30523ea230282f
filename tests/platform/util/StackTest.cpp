#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/util/QlStack.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t kFrame = 4096;

struct Descent {
    std::thread::id thread = std::this_thread::get_id();
    int moves = 0;
    bool leftThread = false;
};

// Recursion with big frames that moves to a fresh stack whenever this one runs low; counts the
// moves and notes whether a frame ran on another thread.
[[gnu::noinline]] std::uint64_t descend(int depth, Descent& d)
{
    volatile char frame[kFrame];
    frame[0] = char(depth);
    frame[kFrame - 1] = char(depth);
    if (std::this_thread::get_id() != d.thread) d.leftThread = true;
    if (depth == 0) return std::uint64_t(frame[0] == 0);
    std::uint64_t below = 0;
    if (qlStackRunningLow()) {
        ++d.moves;
        qlRunOnFreshStack([&] { below = descend(depth - 1, d); }, std::size_t(4) << 20);
    } else {
        below = descend(depth - 1, d);
    }
    return below + std::uint64_t(frame[kFrame - 1] == char(depth));
}

// How far a recursion goes down a stack before qlStackRunningLow(reserve) answers true.
[[gnu::noinline]] std::uintptr_t depthUntilLow(std::size_t reserve, std::uintptr_t top)
{
    volatile char frame[kFrame];
    frame[0] = 1;
    const auto here = std::uintptr_t(__builtin_frame_address(0));
    if (qlStackRunningLow(reserve)) return top - here;
    return depthUntilLow(reserve, top) + std::uintptr_t(frame[0] - 1);   // no tail call: the frame stays
}

// The limit taken without the memory map is the thread library's, on the main thread (gtest's) and
// on another thread; a limit is known for both.
TEST(QlStack, TheLimitIsTheThreadLibrarysOnTheMainThreadAndOthers)
{
    ASSERT_EQ(gettid(), getpid());
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    EXPECT_NE(qlThreadStackLimitReported(), 0u);
    EXPECT_EQ(qlThreadStackLimit(), qlThreadStackLimitReported()) << "stack size limit " << limit.rlim_cur;
    const auto here = std::uintptr_t(__builtin_frame_address(0));
    EXPECT_LT(qlThreadStackLimit(), here);
    std::uintptr_t worker = 0, workerReported = 0;
    std::thread t([&] {
        worker = qlThreadStackLimit();
        workerReported = qlThreadStackLimitReported();
    });
    t.join();
    EXPECT_NE(worker, 0u);
    EXPECT_EQ(worker, workerReported);
}

TEST(QlStack, RecursionDeeperThanTheThreadStackStaysOnTheThread)
{
    // 5000 frames of 4 KiB: more than a thread's 8 MiB, continued on a chain of 4 MiB stacks.
    constexpr int depth = 5000;
    std::uint64_t result = 0;
    Descent d;
    std::thread worker([&] {
        d.thread = std::this_thread::get_id();
        result = descend(depth, d);
    });
    worker.join();
    EXPECT_EQ(result, std::uint64_t(depth) + 1);
    EXPECT_GE(d.moves, 3);
    EXPECT_FALSE(d.leftThread);
    EXPECT_FALSE(qlStackRunningLow());   // back on this thread's own stack
}

TEST(QlStack, FreshStackIsMeasuredByItsOwnBounds)
{
    constexpr std::size_t size = std::size_t(8) << 20, reserve = std::size_t(2) << 20;
    bool lowAtStart = true;
    std::uintptr_t used = 0;
    qlRunOnFreshStack(
        [&] {
            lowAtStart = qlStackRunningLow(reserve);
            used = depthUntilLow(reserve, std::uintptr_t(__builtin_frame_address(0)));
        },
        size);
    EXPECT_FALSE(lowAtStart);
    EXPECT_GT(used, size - reserve - (std::size_t(1) << 20));
    EXPECT_LE(used, size - reserve);
}

TEST(QlStack, ExceptionsReachTheCallerAndNestedStacksUnwind)
{
    for (int round = 0; round < 3; ++round) {
        std::string caught;
        try {
            qlRunOnFreshStack([] {
                qlRunOnFreshStack([] { throw std::runtime_error("inner"); }, std::size_t(1) << 20);
            });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        EXPECT_EQ(caught, "inner");
        EXPECT_FALSE(qlStackRunningLow());
    }
}

} // namespace
