// The first-wins index answers as a front-to-back search would.
#include <gtest/gtest.h>

#include <string>

#include "gemdi/diagrams/gmerge/support/ZVFirstByKey.h"

// add answers whether the key was new: the second add of "a" returns false and leaves 1 in place,
// so size counts two keys, and clear empties the index.
TEST(FirstByKey, TheFirstValueOfAKeyStays)
{
    ZVFirstByKey<std::string, int> index;
    EXPECT_EQ(index.find("a"), nullptr);
    EXPECT_TRUE(index.add("a", 1));
    EXPECT_FALSE(index.add("a", 2));
    EXPECT_TRUE(index.add("b", 3));
    ASSERT_NE(index.find("a"), nullptr);
    EXPECT_EQ(*index.find("a"), 1);
    EXPECT_EQ(*index.find("b"), 3);
    EXPECT_EQ(index.size(), 2u);
    index.clear();
    EXPECT_EQ(index.find("a"), nullptr);
}
