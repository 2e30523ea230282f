#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemdi/engine/tree/CMapAssociations.h"
#include "gemdi/engine/tree/IZVLinkNode.h"

namespace {
// A list of n empty slots: enough to follow where a list's entries end up.
stdIZVLinkNodeList slots(std::size_t n)
{
    stdIZVLinkNodeList list;
    list.resize(n);
    return list;
}

std::vector<std::string> walk(const CMapAssociations& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map.entries()) names.push_back(entry.name);
    return names;
}

std::uint32_t bucketOf(const std::string& name) { return CMapAssociations::hashKey(name) % CMapAssociations::BucketCount; }

TEST(LinkMapTest, WalksBucketsUpwardAndTheNewestNameOfABucketFirst)
{
    // Enough names that several share a bucket; the first one added opens an empty map.
    std::vector<std::string> added;
    for (int i = 0; i < 40; ++i) added.push_back("ref" + std::to_string(i * 7));
    CMapAssociations map;
    for (const std::string& name : added) map.add(name, slots(1));

    std::vector<std::string> expected;
    for (std::uint32_t bucket = 0; bucket < CMapAssociations::BucketCount; ++bucket)
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            if (bucketOf(*it) == bucket) expected.push_back(*it);
    EXPECT_EQ(walk(map), expected);

    // A map of one name holds just that name.
    CMapAssociations single;
    single.add("typeOf", slots(2));
    EXPECT_EQ(walk(single), std::vector<std::string>{"typeOf"});
    EXPECT_EQ(single.entries().front().bucket, bucketOf("typeOf"));
    EXPECT_EQ(single.find("typeOf")->size(), 2u);
}

TEST(LinkMapTest, LinksOfANamePresentAreAppendedToItsList)
{
    CMapAssociations map;
    map.add("dependsOn", slots(2));
    map.add("typeOf", slots(1));
    map.add("dependsOn", slots(3));
    EXPECT_EQ(map.size(), 2u);
    ASSERT_NE(map.find("dependsOn"), nullptr);
    EXPECT_EQ(map.find("dependsOn")->size(), 5u);
    EXPECT_EQ(map.find("typeOf")->size(), 1u);
    EXPECT_EQ(map.find("stereotypes"), nullptr);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("typeOf"), nullptr);
}
} // namespace
