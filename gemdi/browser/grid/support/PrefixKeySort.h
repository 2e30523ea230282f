#pragma once
// Stable sort by a text with the first 16 bytes of each text copied beside it, so that most comparisons
// stay in one contiguous array instead of following a pointer per text. The order is exactly that of
// std::stable_sort with std::string's byte-wise comparison.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gridsupport {

struct SPrefixKey {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t index;
};

// The first 16 bytes of text, big-endian, padded with zero bytes.
inline void loadPrefix(const std::string& text, SPrefixKey& key)
{
    unsigned char bytes[16] = {};
    std::copy_n(reinterpret_cast<const unsigned char*>(text.data()), std::min<std::size_t>(text.size(), 16), bytes);
    key.high = key.low = 0;
    for (int i = 0; i < 8; ++i) key.high = (key.high << 8) | bytes[i];
    for (int i = 8; i < 16; ++i) key.low = (key.low << 8) | bytes[i];
}

// textOf(const T&) answers the text items are ordered by.
template <class T, class TextOf>
void StableSortByText(std::vector<T>& items, TextOf textOf)
{
    if (items.size() < 2) return;
    std::vector<SPrefixKey> keys(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        loadPrefix(textOf(items[i]), keys[i]);
        keys[i].index = std::uint32_t(i);
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const SPrefixKey& a, const SPrefixKey& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        // Equal prefixes: texts longer than 16 bytes, or ending in zero bytes, decide in full.
        return textOf(items[a.index]) < textOf(items[b.index]);
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const SPrefixKey& k : keys) sorted.push_back(std::move(items[k.index]));
    items.swap(sorted);
}

} // namespace gridsupport
