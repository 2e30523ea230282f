#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include "platform/util/HeapPrefaulter.h"
#include "platform/util/QlBulkWorkSizes.h"

namespace {

constexpr std::uint64_t kBig = QlBulkWorkSizes::kPrefaultLoadBytes;

// Fills blocks of many sizes while the helper maps pages in, frees some on the way, and checks
// that every byte still holds what was written.
void allocateAndCheck(unsigned seed)
{
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<std::size_t> sizes;
    std::uint32_t x = seed;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    for (int i = 0; i < 8000; ++i) {
        std::size_t n = 8 + next() % 3000;
        auto b = std::make_unique<unsigned char[]>(n);
        for (std::size_t k = 0; k < n; ++k) b[k] = static_cast<unsigned char>(k * 31 + n + seed);
        blocks.push_back(std::move(b));
        sizes.push_back(n);
        if (i % 7 == 0) {
            std::size_t j = next() % blocks.size();
            blocks[j].reset();
        }
        if (i % 2000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i]) continue;
        const std::size_t n = sizes[i];
        std::size_t bad = n;
        for (std::size_t k = 0; k < n && bad == n; ++k)
            if (blocks[i][k] != static_cast<unsigned char>(k * 31 + n + seed)) bad = k;
        ASSERT_EQ(bad, n) << "block " << i << " changed at byte " << bad;
    }
}

TEST(HeapPrefaulter, HeapContentsKeptWhileHelperRuns)
{
    HeapPrefaulter outer(kBig);
    {
        HeapPrefaulter nested(kBig);   // nested loads share the one helper
        allocateAndCheck(1);
    }
    allocateAndCheck(2);
}

TEST(HeapPrefaulter, LoadsOnSeveralThreadsStartAndStopIt)
{
    for (int round = 0; round < 2; ++round) {
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < 3; ++t)
            threads.emplace_back([t, round] {
                std::optional<HeapPrefaulter> p;
                p.emplace(kBig);
                allocateAndCheck(10 + t + unsigned(round) * 3);
                p.reset();
            });
        for (auto& th : threads) th.join();
    }
    // A later load starts it again.
    HeapPrefaulter again(kBig);
    allocateAndCheck(99);
}

#ifdef MADV_POPULATE_WRITE
TEST(HeapPrefaulter, StartsOnlyForWorkBigEnough)
{
    const struct {
        const char* what;
        std::uint64_t bytes;
        bool active;
    } loads[] = {
        {"nothing", 0, false},
        {"a small project", 64 << 10, false},
        {"just below", QlBulkWorkSizes::kPrefaultLoadBytes - 1, false},
        {"at the size", QlBulkWorkSizes::kPrefaultLoadBytes, true},
        {"a big model", std::uint64_t(1) << 30, true},
    };
    for (const auto& l : loads) {
        HeapPrefaulter p(l.bytes);
        EXPECT_EQ(p.active(), l.active) << l.what;
    }
}

// Other bulk work starts it by the process's private resident bytes, which the allocator's pages
// in use raise (earlier tests of this process may have left some).
TEST(HeapPrefaulter, OtherBulkWorkStartsItByWhatTheProcessHolds)
{
    auto startsAsTheFigureSays = [] {
        const bool big = HeapPrefaulter::heapInUse() >= QlBulkWorkSizes::kPrefaultHeapBytes;
        return HeapPrefaulter().active() == big;
    };
    EXPECT_TRUE(startsAsTheFigureSays());
    constexpr std::size_t kBlock = 1 << 20;
    std::vector<std::unique_ptr<char[]>> held;
    // Each block written: resident. Freed pages the allocator kept are taken first, fresh ones after.
    while (HeapPrefaulter::heapInUse() < QlBulkWorkSizes::kPrefaultHeapBytes &&
           held.size() < 2 * QlBulkWorkSizes::kPrefaultHeapBytes / kBlock)
        held.push_back(std::make_unique<char[]>(kBlock));
    EXPECT_TRUE(HeapPrefaulter().active());
    held.clear();
    EXPECT_TRUE(startsAsTheFigureSays());
}
#endif

} // namespace
