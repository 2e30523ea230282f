/*
 * Looks up user-visible texts by number and fills in their placeholders. The included lists expand
 * to pairs of id and text, which are sorted at compile time, so a lookup is a plain binary search
 * with no set-up at run time.
 */
#include "gemdi/res/ZVStringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

constexpr Entry kListed[] = {
#define ZV_STRING(id, text) {id, text},
#include "gemdi/res/ZVStringTable.inc"
#include "gemdi/res/ZVCommandPrompts.inc"
#include "gemdi/res/ZVProviderTexts.inc"
#include "gemdi/res/ZVItemProviderTexts.inc"
#undef ZV_STRING
};

// Both lists in one table, by id.
constexpr auto kEntries = [] {
    std::array<Entry, std::size(kListed)> entries{};
    std::copy(std::begin(kListed), std::end(kListed), entries.begin());
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return entries;
}();

constexpr bool unique()
{
    // Comparing neighbours is enough, because the sort has put equal ids next to each other.
    for (std::size_t i = 1; i < kEntries.size(); ++i)
        if (kEntries[i - 1].id == kEntries[i].id) return false;
    return true;
}
static_assert(unique(), "the string lists: every id once");

} // namespace

std::string_view ZVStringTable::get(unsigned id)
{
    auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                               [](const Entry& e, unsigned v) { return e.id < v; });
    return (it != std::end(kEntries) && it->id == id) ? it->text : std::string_view();
}

std::string ZVStringTable::format(unsigned id, std::initializer_list<std::string_view> args)
{
    const std::string_view pattern = get(id);
    std::string text;
    text.reserve(pattern.size());
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // With the single argument "a", the pattern "%s: %s" gives "a: %s". Surplus arguments are
        // dropped, and inserted text is not scanned again, so a "%s" inside an argument stays as
        // it is.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && arg != args.end()) {
            text.append(*arg++);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}
