#include <gtest/gtest.h>

#include <vector>

#include "gemdi/engine/tree/IZVFactory.h"

namespace {
// Distinct keys; the registry never looks behind them.
IDObject* key(std::size_t i)
{
    static std::vector<std::uint64_t> storage(200000);
    return reinterpret_cast<IDObject*>(&storage.at(i));
}

struct GrowthCase {
    std::size_t held;          // entries before the insertion
    std::uint32_t bucketsAfter;
};

class RegistryGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(RegistryGrowthTest, GrowsWhenMoreThanFourFifthsAreUsed)
{
    IZVFactory factory;
    for (std::size_t i = 0; i < GetParam().held; ++i) factory.registerNode(key(i), nullptr);
    factory.registerNode(key(GetParam().held), nullptr);
    EXPECT_EQ(factory.getHashSize(), GetParam().bucketsAfter);
    EXPECT_EQ(factory.getRegistrySize(), GetParam().held + 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, RegistryGrowthTest,
                         ::testing::Values(GrowthCase{0, 17}, GrowthCase{13, 17}, GrowthCase{14, 191},
                                           GrowthCase{152, 191}, GrowthCase{153, 1171}, GrowthCase{936, 1171},
                                           GrowthCase{937, 17077}, GrowthCase{13661, 17077},
                                           GrowthCase{13662, 100003}, GrowthCase{80002, 100003},
                                           GrowthCase{80003, 200009}));

TEST(RegistryGrowthTest, SizesFollowTheTableAndKeepGrowingPastIt)
{
    const std::uint32_t steps[] = {17, 191, 1171, 17077, 100003, 200009, 400031, 800077, 1600177, 3200357};
    for (std::size_t i = 0; i + 1 < std::size(steps); ++i)
        EXPECT_EQ(IZVFactory::nextHashSize(steps[i]), steps[i + 1]) << steps[i];
    EXPECT_EQ(IZVFactory::nextHashSize(0), 191u);
    EXPECT_EQ(IZVFactory::nextHashSize(17077), 100003u);
    EXPECT_EQ(IZVFactory::nextHashSize(0x7FFFFFFFu), 0u);
}

TEST(RegistryGrowthTest, ReservingTakesTheSizeTheEntriesWouldReach)
{
    IZVFactory factory;
    for (std::size_t i = 0; i < 10; ++i) factory.registerNode(key(i), nullptr);
    factory.reserveRegistry(80003);
    EXPECT_EQ(factory.getHashSize(), 100003u) << "the size 80,003 entries grow it to";
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(factory.isRegistered(key(i))) << i;
    for (std::size_t i = 10; i < 80003; ++i) factory.registerNode(key(i), nullptr);
    EXPECT_EQ(factory.getHashSize(), 100003u) << "no growth up to the reserved count";
    factory.reserveRegistry(80004);
    EXPECT_EQ(factory.getHashSize(), 200009u);
    factory.reserveRegistry(5);
    EXPECT_EQ(factory.getHashSize(), 200009u) << "never shrinks";
    EXPECT_EQ(factory.getRegistrySize(), 80003u);
}

TEST(RegistryTest, EntriesSurviveGrowthAndRemoval)
{
    IZVFactory factory;
    auto* marker = reinterpret_cast<IZVTreeNode*>(key(199999));
    for (std::size_t i = 0; i < 5000; ++i) factory.registerNode(key(i), i % 2 ? marker : nullptr);
    factory.registerNode(nullptr, marker);
    EXPECT_EQ(factory.getRegistrySize(), 5000u);
    for (std::size_t i = 0; i < 5000; ++i) {
        ASSERT_TRUE(factory.isRegistered(key(i))) << i;
        ASSERT_EQ(factory.findNode(key(i)), i % 2 ? marker : nullptr) << i;
    }
    EXPECT_FALSE(factory.isRegistered(key(5000)));
    EXPECT_EQ(factory.findNode(nullptr), nullptr);
    factory.clearRegistry();
    EXPECT_EQ(factory.getRegistrySize(), 0u);
    EXPECT_FALSE(factory.isRegistered(key(1)));
}

TEST(NodeRegistryTest, RemovalKeepsEveryOtherEntryReachable)
{
    // A small table, so that probe chains overlap and wrap around its end.
    CZVNodeRegistry registry(17);
    auto* marker = reinterpret_cast<IZVTreeNode*>(key(199998));
    for (std::size_t i = 0; i < 13; ++i) registry.set(key(i), marker);
    for (std::size_t i = 0; i < 13; i += 2) EXPECT_TRUE(registry.erase(key(i)));
    EXPECT_FALSE(registry.erase(key(0)));
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(registry.find(key(i)) != nullptr, i % 2 == 1) << i;
    EXPECT_EQ(registry.size(), 6u);
    EXPECT_EQ(registry.bucketCount(), 17u);
}
} // namespace
