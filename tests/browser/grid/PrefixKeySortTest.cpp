// The prefix-key sort gives exactly std::stable_sort's order by text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gemdi/browser/grid/support/PrefixKeySort.h"

namespace {

using Item = std::pair<std::string, int>;   // text, insertion number

// Sorts one input in both ways: items is a copy, so the caller's vector stays as it was, and
// reference receives the expected order.
std::vector<Item> sortedBoth(std::vector<Item> items, std::vector<Item>& reference)
{
    reference = items;
    std::stable_sort(reference.begin(), reference.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
    gridsupport::StableSortByText(items, [](const Item& i) -> const std::string& { return i.first; });
    return items;
}

struct SortCase {
    const char* name;
    std::vector<std::string> texts;
};

class PrefixKeySort : public ::testing::TestWithParam<SortCase> {};

TEST_P(PrefixKeySort, OrdersAsTheStandardStableSort)
{
    std::vector<Item> items;
    // The number is the position in the input. It tells equal texts apart, so comparing whole
    // pairs also checks stability: "b", "a", "b" must give a1, b0, b2.
    for (const std::string& t : GetParam().texts) items.emplace_back(t, int(items.size()));
    std::vector<Item> reference;
    EXPECT_EQ(sortedBoth(items, reference), reference);
}

// The zero bytes need strings of explicit length, since a plain literal would end at the first
// one. "ab" sorts before "ab\0" because a prefix comes first.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrefixKeySort,
    ::testing::Values(
        SortCase{"EqualTextsKeepTheirOrder", {"b", "a", "b", "a", "b"}},
        SortCase{"CaseAndHighBytes", {"a", "B", "\xC3\xA4", "A", "\xFF", "b"}},
        SortCase{"SharedPrefixesLongerThanTheKey",
                 {"0123456789abcdefZ", "0123456789abcdefA", "0123456789abcdef", "0123456789abcdeg", "0123456789abcdefA"}},
        SortCase{"TrailingZeroBytes", {std::string("ab\0", 3), "ab", std::string("ab\0\0", 4), std::string("a\0b", 3), "ab"}},
        SortCase{"EmptyAndSingle", {"", "x", "", std::string(1, '\0')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefixKeySortRandom, ManyTextsFromASmallAlphabet)
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::vector<Item> items;
    for (int i = 0; i < 5000; ++i) {
        std::string text(random() % 24, 'a');
        // Four byte values and lengths of 0 to 23 make many equal texts and long shared prefixes,
        // with zero and high bytes among them.
        for (char& c : text) c = "ab\0\xFF"[random() % 4];
        items.emplace_back(text, i);
    }
    std::vector<Item> reference;
    EXPECT_EQ(sortedBoth(items, reference), reference);
}

} // namespace
