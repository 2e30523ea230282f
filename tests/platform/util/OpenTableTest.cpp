/*
 * Checks an open-addressing table, a pointer set built for the same job as a standard one, and the
 * hash of pointers. The table knows nothing of its entries: the tests hand it a hash, a predicate
 * that recognises a key, and for removal and rehashing a function that reads the hash back from a
 * slot. With hashes chosen by the test, collisions happen where they are wanted. The set is
 * instead driven at random beside std::unordered_set, and the two must agree after each step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "platform/util/QlOpenTable.h"
#include "platform/util/QlPointerHash.h"
#include "platform/util/QlPointerSet.h"

namespace {

// Keys with a hash the test chooses, so that runs collide and wrap at will.
struct Slot {
    std::uint32_t key = 0;   // 0: free
    // Kept beside the key because erase and rehash ask for an entry's hash again.
    std::uint32_t hash = 0;
};
struct Traits {
    // Key 0 marks a free slot, so the tests number their keys from 1.
    static bool isFree(const Slot& s) { return s.key == 0; }
};

template <class Size> void insert(QlOpenTable<Slot, Traits, Size>& table, std::uint32_t key, std::uint32_t hash)
{
    const std::size_t at = table.probe(hash, [&](const Slot& s) { return s.key == key; });
    table[at] = Slot{key, hash};
}

template <class Size> std::size_t find(const QlOpenTable<Slot, Traits, Size>& table, std::uint32_t key,
                                       std::uint32_t hash)
{
    return table.find(hash, [&](const Slot& s) { return s.key == key; });
}

// The size passed must be the table's own, since the hashes are computed from it. With 16,
// fourteen keys share homes 13, 14 and 15 and leave two slots free.
template <class Table> void removalKeepsTheRestReachable(Table table, std::size_t size)
{
    // Every key's home is one of the last three slots: runs wrap round the table's end.
    const std::uint32_t keys = std::uint32_t(size - 2);
    auto hashOf = [&](std::uint32_t key) { return std::uint32_t(size - 1 - key % 3); };
    for (std::uint32_t key = 1; key <= keys; ++key) insert(table, key, hashOf(key));
    for (std::uint32_t key = 1; key <= keys; key += 2) {
        const std::size_t at = find(table, key, hashOf(key));
        ASSERT_NE(at, Table::npos) << key;
        table.erase(at, [](const Slot& s) { return s.hash; });
    }
    // Odd keys were erased and must be gone; even ones must still be found, although entries
    // before them in their run have vanished.
    for (std::uint32_t key = 1; key <= keys; ++key)
        EXPECT_EQ(find(table, key, hashOf(key)) != Table::npos, key % 2 == 0) << key;
}

TEST(OpenTableTest, RemovalKeepsEveryOtherEntryReachableInWrappingRuns)
{
    removalKeepsTheRestReachable(QlOpenTable<Slot, Traits>(16), 16);
    removalKeepsTheRestReachable(QlOpenTable<Slot, Traits, QlAnySize>(17), 17);
}

TEST(OpenTableTest, RehashKeepsEveryEntry)
{
    QlOpenTable<Slot, Traits, QlAnySize> table(17);
    for (std::uint32_t key = 1; key <= 12; ++key) insert(table, key, key * 7);
    table.rehash(191, [](const Slot& s) { return s.hash; });
    EXPECT_EQ(table.size(), 191u);
    for (std::uint32_t key = 1; key <= 12; ++key) EXPECT_NE(find(table, key, key * 7), table.npos) << key;
    EXPECT_EQ(find(table, 13, 13 * 7), table.npos);
}

TEST(OpenTableTest, HalfFullSizes)
{
    using Table = QlOpenTable<Slot, Traits>;
    // The result is a power of two at least twice the count, and not below 16: 9 entries need 18
    // slots, so 32; 1000 need 2000, so 2048.
    EXPECT_EQ(Table::halfFullSize(0), 16u);
    EXPECT_EQ(Table::halfFullSize(8), 16u);
    EXPECT_EQ(Table::halfFullSize(9), 32u);
    EXPECT_EQ(Table::halfFullSize(1000, 64), 2048u);
}

TEST(OpenTableTest, ASizeThePolicyCannotReduceIsRefused)
{
    QlOpenTable<Slot, Traits> table;
    // 12 is no power of two. Death is demanded only in debug builds; with NDEBUG the macro just
    // runs the statement.
    EXPECT_DEBUG_DEATH(table.assign(12), "cannot reduce");
}

TEST(PointerSetTest, AgreesWithAStandardSetThroughInsertsAndRemovals)
{
    // Never resized, so the element addresses stay valid as keys. 20000 steps over 4000 addresses
    // make repeated inserts and removals of absent pointers common.
    std::vector<std::uint64_t> storage(4000);
    QlPointerSet set;
    std::unordered_set<const void*> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const void* p = &storage[random() % storage.size()];
        if (random() % 3 == 0) {
            ASSERT_EQ(set.erase(p), expected.erase(p) == 1) << step;
        } else {
            ASSERT_EQ(set.insert(p), expected.insert(p).second) << step;
        }
        ASSERT_EQ(set.size(), expected.size());
    }
    for (const std::uint64_t& item : storage) EXPECT_EQ(set.contains(&item), expected.count(&item) == 1);
    std::size_t visited = 0;
    set.forEach([&](const void* p) { visited += expected.count(p); });
    EXPECT_EQ(visited, expected.size());
}

TEST(PointerSetTest, NullIsNeverAnEntry)
{
    QlPointerSet set;
    EXPECT_FALSE(set.insert(nullptr));
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_FALSE(set.erase(nullptr));
    EXPECT_EQ(set.size(), 0u);
}

TEST(PointerHashTest, AlignedPointersSpreadOverTheLowBits)
{
    // Pointers 16 bytes apart fill a 64-slot table's homes, not a sixteenth of them.
    alignas(16) static char block[16 * 64];
    std::unordered_set<std::uint64_t> homes;
    // The low four bits of these addresses are equal, so masking them unhashed with 63 would give
    // just 4 homes. More than 32 is asked, not 64, because some collisions are acceptable.
    for (int i = 0; i < 64; ++i) homes.insert(qlPointerHash(block + 16 * i) & 63);
    EXPECT_GT(homes.size(), 32u);
}

} // namespace
