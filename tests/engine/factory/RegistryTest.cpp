/*
 * Tests the hash table that maps model elements to tree nodes, through the factory and directly:
 * when it grows and to which size, that entries survive growth and the erasure of others, and that
 * threads can use it at once between beginSharing and endSharing. Keys and nodes are addresses
 * into one static array, compared but not dereferenced, so no model is needed. A key with a null
 * node counts as an entry, which is why presence and node are checked separately.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gemdi/engine/tree/IZVFactory.h"

namespace {
// Distinct keys; the registry never looks behind them.
IDObject* key(std::size_t i)
{
    // Static, so an index gives the same address in every call. Low indexes serve as keys, those
    // from 100000 as node addresses and the last two as markers; at() throws past the end.
    static std::vector<std::uint64_t> storage(200000);
    return reinterpret_cast<IDObject*>(&storage.at(i));
}

struct GrowthCase {
    std::size_t held;          // entries before the insertion
    std::uint32_t bucketsAfter;
};

class RegistryGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

// The load is judged by the entries held before the insertion. With 17 buckets, 13 held give 13*5
// = 65, not above 17*4 = 68, so the size stays; 14 held give 70, and the next insertion grows the
// table to 191.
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
    // Past 200009 a step is slightly more than double the one before: 2*200009 = 400018, and the
    // step is 400031.
    const std::uint32_t steps[] = {17, 191, 1171, 17077, 100003, 200009, 400031, 800077, 1600177, 3200357};
    for (std::size_t i = 0; i + 1 < std::size(steps); ++i)
        EXPECT_EQ(IZVFactory::nextHashSize(steps[i]), steps[i + 1]) << steps[i];
    EXPECT_EQ(IZVFactory::nextHashSize(0), 191u);
    EXPECT_EQ(IZVFactory::nextHashSize(17077), 100003u);
    // Double this value is 4294967294, almost the 32-bit limit, so no further step fits and the
    // result is 0.
    EXPECT_EQ(IZVFactory::nextHashSize(0x7FFFFFFFu), 0u);
}

TEST(RegistryGrowthTest, ReservingTakesTheSizeTheEntriesWouldReach)
{
    IZVFactory factory;
    for (std::size_t i = 0; i < 10; ++i) factory.registerNode(key(i), nullptr);
    // The 80003rd insertion finds 80002 entries, and 80002*5 = 400010 does not exceed 100003*4 =
    // 400012. One more reserved entry crosses that limit, hence 200009 further down.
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
    // A null key is ignored: the count stays at 5000 and looking it up gives null.
    factory.registerNode(nullptr, marker);
    EXPECT_EQ(factory.getRegistrySize(), 5000u);
    for (std::size_t i = 0; i < 5000; ++i) {
        // Even keys hold a null node, so findNode alone could not tell them from absent keys.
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
    // Thirteen entries stay within the growth limit of 17 buckets, so the table keeps its size and
    // the erasures work on crowded chains.
    for (std::size_t i = 0; i < 13; ++i) registry.set(key(i), marker);
    // The seven even keys go, leaving the six odd ones.
    for (std::size_t i = 0; i < 13; i += 2) EXPECT_TRUE(registry.erase(key(i)));
    EXPECT_FALSE(registry.erase(key(0)));
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(registry.contains(key(i)), i % 2 == 1) << i;
    EXPECT_EQ(registry.size(), 6u);
    EXPECT_EQ(registry.bucketCount(), 17u);
}

IZVTreeNode* node(std::size_t i) { return reinterpret_cast<IZVTreeNode*>(key(100000 + i)); }

// Threads share the registry as the tree's pass does: each sets its own keys and reads everyone's.
// A table of 4099 slots holds 3681 keys while shared; the rest wait beside it.
struct SharedCase {
    std::size_t keys;
    bool setAside;   // more keys than the shared table takes
};

class NodeRegistrySharingTest : public ::testing::TestWithParam<SharedCase> {};

TEST_P(NodeRegistrySharingTest, EveryThreadsEntriesAreThereDuringAndAfter)
{
    const std::size_t keys = GetParam().keys;
    constexpr unsigned kThreads = 8;
    CZVNodeRegistry registry(4099);
    registry.set(key(0), nullptr);   // a null node is an entry
    registry.beginSharing();
    std::vector<std::thread> threads;
    // A thread writes just its own counter, so the counters need no lock; they are read after the
    // joins.
    std::vector<int> misses(kThreads, 0);
    for (unsigned t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Strides of eight starting at 1 + t give a key exactly one writer: thread 0 sets 1,
            // 9, 17 and so on.
            for (std::size_t i = 1 + t; i < keys; i += kThreads) {
                registry.set(key(i), node(i));
                if (registry.lookup(key(i)) != node(i)) ++misses[t];
                // Another thread's key: absent, or its node, never anything else.
                const std::size_t other = i - 1;
                IZVTreeNode* seen = nullptr;
                // Apart from key 0, key i - 1 belongs to a neighbouring thread that may not have
                // set it yet, so absence is fine and only a wrong node is a miss.
                if (registry.find(key(other), seen) && seen != (other == 0 ? nullptr : node(other))) ++misses[t];
            }
            if (t == 0) registry.erase(key(1));   // its own
        });
    for (auto& thread : threads) thread.join();
    registry.erase(key(keys - 1));   // set aside when the table was full
    EXPECT_FALSE(registry.contains(key(1)));
    EXPECT_FALSE(registry.contains(key(keys - 1)));
    registry.endSharing();
    for (int m : misses) EXPECT_EQ(m, 0);
    EXPECT_EQ(registry.size(), keys - 2);
    // Once sharing has ended, 5998 entries exceed four fifths of 4099 (about 3279) and need a
    // larger table, while 2998 do not.
    EXPECT_EQ(registry.bucketCount() > 4099, GetParam().setAside);
    EXPECT_TRUE(registry.contains(key(0)));
    EXPECT_EQ(registry.lookup(key(0)), nullptr);
    for (std::size_t i = 2; i + 1 < keys; ++i) ASSERT_EQ(registry.lookup(key(i)), node(i)) << i;
    EXPECT_FALSE(registry.contains(key(1)));
    EXPECT_FALSE(registry.contains(key(keys - 1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeRegistrySharingTest,
                         ::testing::Values(SharedCase{3000, false}, SharedCase{6000, true}));

TEST(NodeRegistryTest, ASharedTableGivesTheSameAnswersAsAPlainOne)
{
    // The same sets, erases and resets on one thread, shared and not.
    auto run = [](bool shared) {
        // The 120 keys exceed 101 slots, so the plain run has to grow and the shared one has to
        // set keys aside.
        CZVNodeRegistry registry(101);
        if (shared) registry.beginSharing();
        for (std::size_t i = 0; i < 120; ++i) registry.set(key(i), i % 5 == 0 ? nullptr : node(i));
        for (std::size_t i = 0; i < 120; i += 3) registry.erase(key(i));
        // Multiples of 9 were erased just before; they come back with another node, so a leftover
        // of the old entry would show.
        for (std::size_t i = 0; i < 120; i += 9) registry.set(key(i), node(i + 1));
        std::vector<std::pair<bool, IZVTreeNode*>> seen;
        for (std::size_t i = 0; i < 130; ++i) {
            IZVTreeNode* n = nullptr;
            const bool has = registry.find(key(i), n);
            seen.emplace_back(has, n);
        }
        if (shared) registry.endSharing();
        // The size travels as a pointer so that one comparison covers it too: 120 - 40 + 14 = 94
        // entries in both runs.
        seen.emplace_back(true, reinterpret_cast<IZVTreeNode*>(registry.size()));
        return seen;
    };
    EXPECT_EQ(run(true), run(false));
}
} // namespace
