/*
 * Checks a pool of reusable buffers. A Lease takes a kept item or makes a new one, and on ending
 * gives it back emptied, unless the pool is full or the item has grown past KeptBytes. keptCount
 * leaves out items on lease, and each Tag has its own pool. A type with a recycle member decides
 * for itself whether it is kept, and the last test uses ZVKeptItems directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemdi/engine/support/ZVScratchLease.h"

namespace {

TEST(ScratchLeaseTest, ALeaseReusesTheKeptItemEmptied)
{
    struct Tag;
    using Lease = ZVScratchLease<std::vector<int>, 1, Tag>;
    {
        Lease lease;
        lease->assign(100, 7);
    }
    EXPECT_EQ(Lease::keptCount(), 1u);
    Lease again;
    EXPECT_TRUE(again->empty()) << "emptied when given back";
    // Emptying keeps the memory, so the next user can fill 100 elements without allocating.
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(Lease::keptCount(), 0u) << "out on lease";
}

TEST(ScratchLeaseTest, NestedLeasesGetBuffersOfTheirOwn)
{
    struct Tag;
    using Lease = ZVScratchLease<std::string, 1, Tag>;
    { Lease warm; }
    Lease outer;
    *outer = "outer";
    {
        Lease inner;   // the only kept one is out: a buffer of its own
        *inner = "inner";
        EXPECT_NE(&*inner, &*outer);
        EXPECT_EQ(*outer, "outer");
    }
    EXPECT_EQ(*outer, "outer") << "the inner lease's end leaves the outer one alone";
    EXPECT_EQ(Lease::keptCount(), 1u) << "the inner buffer is kept; the outer one will find the pool full";
}

TEST(ScratchLeaseTest, AtMostKeptItemsAndNoneGrownTooLarge)
{
    struct Tag;
    using Lease = ZVScratchLease<std::vector<char>, 2, Tag>;
    {
        Lease a, b, c;
        a->resize(10);
    }
    // Three leases ended, but the pool holds two, so one buffer was let go.
    EXPECT_EQ(Lease::keptCount(), 2u);
    {
        Lease big;
        big->resize(Lease::KeptBytes + 1);
    }
    EXPECT_EQ(Lease::keptCount(), 1u) << "the grown one was taken from the pool and not given back";
    { Lease a, b; }
    EXPECT_EQ(Lease::keptCount(), 2u);
}

struct Counted {
    static int recycled;
    std::string text[4];   // large: held on the heap, only the pointer moves
    bool keep = true;
    // Runs when a lease gives the item back; false makes the pool drop it.
    bool recycle()
    {
        ++recycled;
        return keep;
    }
};
int Counted::recycled = 0;

TEST(ScratchLeaseTest, ARecycleMemberDecidesWhatIsKept)
{
    using Lease = ZVScratchLease<Counted, 4>;
    Counted::recycled = 0;
    {
        Lease kept;
        Lease dropped;
        dropped->keep = false;
    }
    // recycle ran for both items, but only the one that answered true stayed in the pool.
    EXPECT_EQ(Counted::recycled, 2);
    EXPECT_EQ(Lease::keptCount(), 1u);
    Lease again;
    EXPECT_TRUE(again->keep);
}

TEST(KeptItemsTest, ItemsComeBackInAnyOrder)
{
    struct Tag;
    using Items = ZVKeptItems<int, 3, Tag>;
    int out = 0;
    EXPECT_FALSE(Items::take(out));
    for (int i = 1; i <= 4; ++i) Items::give(int(i));
    EXPECT_EQ(Items::count(), 3u) << "the fourth goes";
    EXPECT_TRUE(Items::take(out));
    // After 1, 2 and 3 the pool is full and 4 is dropped, so the item taken next is the 3 that was
    // kept last.
    EXPECT_EQ(out, 3);
}

} // namespace
