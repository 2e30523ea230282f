/*
 * Checks that a name set behaves the same whether it scans its names or hashes them, by running it
 * beside a std::set through inserts, repeats and erasures. The parameters set the number of names
 * it is made for against the number inserted. Two further tests cover reinsertion after an erase
 * and the limit of the hashed table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gemdi/engine/support/ZVNameSet.h"

namespace {

struct NameSetCase {
    std::size_t expected;   // what the set is made for
    std::size_t names;      // names inserted
};

class NameSetTest : public ::testing::TestWithParam<NameSetCase> {};

// Scanned, grown from scanned to hashed, and hashed from the start: one behaviour.
TEST_P(NameSetTest, AgreesWithAStandardSet)
{
    std::vector<std::string> names;
    // The number at the end makes each name distinct while prefixes repeat: 10 gives "n3.10".
    for (std::size_t i = 0; i < GetParam().names; ++i)
        names.push_back("n" + std::to_string(i % 7) + "." + std::to_string(i));
    ZVNameSet set(GetParam().expected);
    std::set<std::string> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        set.insert(names[i]);
        set.insert(names[i]);   // twice: still one
        expected.insert(names[i]);
        // Every third step erases the name before the current one: step 2 erases name 1, step 5
        // erases name 4.
        if (i % 3 == 2) {
            EXPECT_TRUE(set.erase(names[i - 1]));
            EXPECT_FALSE(set.erase(names[i - 1]));
            expected.erase(names[i - 1]);
        }
    }
    for (const std::string& name : names) EXPECT_EQ(set.contains(name), expected.count(name) == 1) << name;
    EXPECT_FALSE(set.contains("absent"));
}

// The case {8, 12} outgrows its expected size: with one name erased in every three steps, nine are
// present just before the last erase.
INSTANTIATE_TEST_SUITE_P(Sizes, NameSetTest,
                         ::testing::Values(NameSetCase{0, 0}, NameSetCase{5, 5}, NameSetCase{8, 8},
                                           NameSetCase{8, 12}, NameSetCase{9, 9}, NameSetCase{300, 300}));

TEST(NameSetLimitTest, AnErasedNameComesBack)
{
    // The two sizes put one set on the scanning side and the other on the hashing side.
    for (std::size_t expected : {std::size_t(2), std::size_t(40)}) {
        ZVNameSet set(expected);
        set.insert("a");
        set.erase("a");
        EXPECT_FALSE(set.contains("a"));
        set.insert("a");
        EXPECT_TRUE(set.contains("a")) << expected;
    }
}

TEST(NameSetLimitTest, MoreNamesThanTheTableWasMadeForAreRefused)
{
    ZVNameSet set(9);   // a table of 32 slots
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) names.push_back(std::to_string(i));
    for (int i = 0; i < 16; ++i) set.insert(names[std::size_t(i)]);
    // Sixteen names fill half of the slots and are accepted; the seventeenth trips the assertion.
    // In a release build the macro merely runs the statement.
    EXPECT_DEBUG_DEATH(set.insert(names[16]), "more names than");
}

} // namespace
