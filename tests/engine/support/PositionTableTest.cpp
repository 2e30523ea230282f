/*
 * Checks a table from signed positions to values against a std::map. put stores or overwrites, get
 * returns null for an absent position, and forEach visits what is left in ascending order. A table
 * is prepared with reset, and recycle followed by reset makes it empty for another use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "gemdi/engine/support/ZVPositionTable.h"

namespace {

// Dense, negative and past-the-dense positions, stored out of order, overwritten and erased,
// come back in ascending order as an ordered map gives them.
TEST(PositionTableTest, VisitsPositionsInAscendingOrderAsAMapWould)
{
    ZVPositionTable<int> table;
    std::map<std::int64_t, int> expected;
    table.reset(10, 4);
    // Position 5 comes twice, so 55 must replace 50. Once 9 and 12 are erased, the visits are -3,
    // -1, 0 and 5.
    const std::pair<std::int64_t, int> puts[] = {{5, 50}, {-3, -30}, {12, 120}, {0, 1}, {5, 55}, {9, 90}, {-1, -10}};
    for (auto [position, value] : puts) {
        table.put(position, value);
        expected[position] = value;
    }
    table.erase(9);
    expected.erase(9);
    table.erase(12);
    expected.erase(12);
    EXPECT_EQ(table.get(9), nullptr);
    ASSERT_NE(table.get(5), nullptr);
    EXPECT_EQ(*table.get(5), 55);
    using Visits = std::vector<std::pair<std::int64_t, int>>;
    Visits seen;
    table.forEach([&](std::int64_t position, int value) { seen.emplace_back(position, value); });
    EXPECT_EQ(seen, Visits(expected.begin(), expected.end()));
}

TEST(PositionTableTest, AResetTableHoldsNothing)
{
    ZVPositionTable<int> table;
    table.reset(4, 1);
    table.put(2, 1);
    // A negative position beside an ordinary one, so the reset has to empty both kinds.
    table.put(-2, 1);
    EXPECT_TRUE(table.recycle());
    table.reset(4, 1);
    EXPECT_EQ(table.get(2), nullptr);
    EXPECT_EQ(table.get(-2), nullptr);
    int visits = 0;
    table.forEach([&](std::int64_t, int) { ++visits; });
    EXPECT_EQ(visits, 0);
}

} // namespace
