/*
 * Checks a hash map keyed by pointers against std::unordered_map, over both size policies and two
 * hashes. The caller chooses the number of buckets: insert does not enlarge the table, rebuild
 * does, and one slot must stay free.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/support/ZVPointerMap.h"

namespace {

// The bucket count must exceed the 300 possible keys, because the map does not grow. With 331
// buckets it may become about 91 percent full, which makes long probe runs likely.
template <class Size, class Hash = ZVMixedPointerHash> void agreesWithAStandardMap(std::size_t buckets)
{
    std::vector<std::uint64_t> storage(300);
    ZVPointerMap<int, Size, Hash> map(buckets);
    std::unordered_map<const void*, int> expected;
    // The fixed seed repeats the same steps in each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(11);
    for (int step = 0; step < 5000; ++step) {
        const void* key = &storage[random() % storage.size()];
        // About one step in three erases, whether the key is present or not; the others insert a
        // key or overwrite its value.
        if (random() % 3 == 0) {
            ASSERT_EQ(map.erase(key), expected.erase(key) == 1) << step;
        } else {
            map.insert(key) = step;
            expected[key] = step;
        }
        ASSERT_EQ(map.size(), expected.size());
    }
    // Goes through all possible keys and not just the stored ones, so an erased key that can still
    // be found fails too.
    for (const std::uint64_t& item : storage) {
        const int* value = map.find(&item);
        auto it = expected.find(&item);
        ASSERT_EQ(value != nullptr, it != expected.end());
        if (value) {
            EXPECT_EQ(*value, it->second);
        }
    }
}

TEST(PointerMapTest, AgreesWithAStandardMapOverEitherSizePolicy)
{
    agreesWithAStandardMap<QlPowerOfTwoSize>(512);
    agreesWithAStandardMap<QlAnySize>(401);
    // Neighbouring keys, so long runs of neighbouring slots: removal must keep them findable.
    agreesWithAStandardMap<QlAnySize, ZVAddressOrderHash>(401);
    agreesWithAStandardMap<QlAnySize, ZVAddressOrderHash>(331);
}

TEST(PointerMapTest, RebuildKeepsEntriesAndClearEmptiesAtTheSameSize)
{
    std::vector<std::uint64_t> storage(20);
    ZVPointerMap<int, QlAnySize> map(23);
    for (std::size_t i = 0; i < storage.size(); ++i) map.insert(&storage[i]) = int(i);
    map.rebuild(191);
    EXPECT_EQ(map.bucketCount(), 191u);
    for (std::size_t i = 0; i < storage.size(); ++i) ASSERT_EQ(*map.find(&storage[i]), int(i));
    // Looking up null is allowed and finds nothing, although null is refused as a key to insert.
    EXPECT_EQ(map.find(nullptr), nullptr);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.bucketCount(), 191u);
    EXPECT_EQ(map.find(&storage[0]), nullptr);
}

TEST(PointerMapTest, AFullTableIsRefused)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the limits are asserted in debug builds; past them a release build may hang";
#endif
    std::uint64_t storage[3];
    ZVPointerMap<int, QlAnySize> map(3);
    map.insert(&storage[0]);
    map.insert(&storage[1]);   // the last free slot stays free
    // Three buckets take two entries. A search ends at a free slot, so without one the search for
    // an absent key would not end.
    EXPECT_DEBUG_DEATH(map.insert(&storage[2]), "full table");
    EXPECT_DEBUG_DEATH(map.insert(nullptr), "never a key");
}

} // namespace
