/*
 * Checks a small cache with a fixed number of slots. get returns the answer kept for a key, or
 * calls the given function and stores its result over whatever was in that slot. Slots are
 * separate for each thread and each Tag, so the tests do not see one another's entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "gemdi/engine/support/ZVLastAnswers.h"

namespace {

struct Key {
    int a = 0;
    int b = 0;
    bool operator==(const Key&) const = default;
    // Gives 33 for {1, 2} and 63 for {2, 1}, so the two keys differ in hash as well as in
    // equality.
    std::uint64_t hash() const { return std::uint64_t(a * 31 + b); }
};

// The function passed to get runs only on a miss, so asked counts the misses; on a hit the given
// answer is ignored.
template <class Table, class K> int askCounting(const K& key, int answer, int& asked)
{
    return Table::get(key, [&] {
        ++asked;
        return answer;
    });
}

TEST(LastAnswersTest, OneSlotKeepsTheLastKeysAnswer)
{
    struct Tag;
    using Table = ZVLastAnswers<const void*, int, 1, Tag>;
    int x = 0, y = 0, asked = 0;
    EXPECT_EQ(askCounting<Table>(&x, 1, asked), 1);
    EXPECT_EQ(askCounting<Table>(&x, 99, asked), 1) << "kept";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askCounting<Table>(&y, 2, asked), 2);
    EXPECT_EQ(askCounting<Table>(&x, 3, asked), 3) << "the slot went to y";
    EXPECT_EQ(asked, 3);
}

TEST(LastAnswersTest, EveryKeyKindHasItsOwnSlotsAndTablesAreApartByTag)
{
    struct IntTag;
    struct OtherIntTag;
    struct KeyTag;
    int asked = 0;
    using Ints = ZVLastAnswers<std::uint32_t, int, 64, IntTag>;
    using OtherInts = ZVLastAnswers<std::uint32_t, int, 64, OtherIntTag>;
    for (std::uint32_t k = 0; k < 64; ++k) askCounting<Ints>(k, int(k), asked);
    for (std::uint32_t k = 0; k < 64; ++k) EXPECT_EQ(askCounting<Ints>(k, -1, asked), int(k));
    EXPECT_EQ(asked, 64) << "64 integer keys fill 64 slots without a collision";
    // Key, value and size are the same as for Ints. Only the tag differs, and it alone keeps this
    // table from answering 5.
    EXPECT_EQ(askCounting<OtherInts>(5u, 500, asked), 500);
    EXPECT_EQ(askCounting<Ints>(64u + 5, 7, asked), 7) << "same slot as 5, another key";
    EXPECT_EQ(askCounting<Ints>(5u, 8, asked), 8);

    using Keys = ZVLastAnswers<Key, int, 8, KeyTag>;
    EXPECT_EQ(askCounting<Keys>(Key{1, 2}, 12, asked), 12);
    EXPECT_EQ(askCounting<Keys>(Key{1, 2}, 0, asked), 12);
    EXPECT_EQ(askCounting<Keys>(Key{2, 1}, 21, asked), 21);
}

TEST(LastAnswersTest, AnAskThatAsksAgainKeepsTheOuterAnswer)
{
    struct Tag;
    using Table = ZVLastAnswers<const void*, int, 1, Tag>;
    int outer = 0, inner = 0;
    // The inner get uses the single slot while the outer one is still working out its answer. The
    // outer result, 2 + 40, has to be stored afterwards, under its own key.
    const int answer = Table::get(&outer, [&] { return Table::get(&inner, [] { return 2; }) + 40; });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(Table::get(&outer, [] { return -1; }), 42);
}

TEST(LastAnswersTest, EachThreadKeepsItsOwn)
{
    struct Tag;
    using Table = ZVLastAnswers<std::uint32_t, int, 4, Tag>;
    Table::get(1u, [] { return 10; });
    int seen = 0;
    std::thread([&] { seen = Table::get(1u, [] { return 20; }); }).join();
    // The new thread finds no answer for key 1 and asks for its own; the 10 kept by this thread is
    // untouched.
    EXPECT_EQ(seen, 20);
    EXPECT_EQ(Table::get(1u, [] { return 30; }), 10);
}

} // namespace
