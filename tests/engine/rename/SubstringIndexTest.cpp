/*
 * Checks an index that finds which of many patterns occur in a text, first on chosen words and
 * then against std::string::find on random data. Patterns get their ids from add(), and find()
 * fills a list with the ids that occur.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gemdi/engine/compare/ZVSubstringIndex.h"

namespace {

// Puts ids into one order, so the tests do not depend on the order in which find() reports them.
std::vector<std::uint32_t> sorted(std::vector<std::uint32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(SubstringIndexTest, FindsEveryOccurringPatternOnce)
{
    ZVSubstringIndex index;
    const std::uint32_t he = index.add("he");
    const std::uint32_t she = index.add("she");
    const std::uint32_t his = index.add("his");
    const std::uint32_t hers = index.add("hers");
    // A repeated pattern gets its first id back, and an empty one gets no id; neither adds to the
    // size of 4.
    EXPECT_EQ(index.add("she"), she);
    EXPECT_EQ(index.add(""), ZVSubstringIndex::kNoPattern);
    EXPECT_EQ(index.size(), 4u);
    std::vector<std::uint32_t> ids;
    index.find("ushers", ids);
    EXPECT_EQ(sorted(ids), sorted({he, she, hers}));
    // The matches overlap: "his" and "she" share the "s". The list is reused on purpose, as find()
    // must replace old ids, not append to them.
    index.find("hishe", ids);
    EXPECT_EQ(sorted(ids), sorted({his, she, he}));
    index.find("", ids);
    EXPECT_TRUE(ids.empty());
    // Patterns added after a search take part in the next one.
    const std::uint32_t us = index.add("us");
    index.find("ushers", ids);
    EXPECT_EQ(sorted(ids), sorted({he, she, hers, us}));
}

TEST(SubstringIndexTest, AgreesWithAPlainSearch)
{
    // The fixed seed makes each run use the same sequence.
    std::mt19937 random(7);
    auto text = [&random](std::size_t maxLength) {
        std::string s(1 + random() % maxLength, 'a');
        // Four possible bytes make matches frequent. One is above 0x7F and one is zero, so signed
        // characters and zero-terminated handling would show up.
        for (char& c : s) c = char("ab\xC3\x00"[random() % 4]);
        return s;
    };
    for (int round = 0; round < 50; ++round) {
        ZVSubstringIndex index;
        std::vector<std::string> patterns;
        for (int i = 0; i < 12; ++i) {
            std::string p = text(4);
            if (std::find(patterns.begin(), patterns.end(), p) != patterns.end()) continue;
            // Skipped duplicates never reach the index, so ids stay equal to positions in
            // patterns.
            ASSERT_EQ(index.add(p), patterns.size());
            patterns.push_back(p);
        }
        for (int t = 0; t < 20; ++t) {
            const std::string subject = text(30);
            std::vector<std::uint32_t> expected;
            for (std::uint32_t id = 0; id < patterns.size(); ++id)
                if (subject.find(patterns[id]) != std::string::npos) expected.push_back(id);
            std::vector<std::uint32_t> ids;
            index.find(subject, ids);
            EXPECT_EQ(sorted(ids), expected);
        }
    }
}

} // namespace
