#include "gemdi/res/ZVStringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

constexpr Entry kEntries[] = {
#define ZV_STRING(id, text) {id, text},
#include "gemdi/res/ZVStringTable.inc"
#undef ZV_STRING
};

constexpr bool ascending()
{
    for (std::size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].id >= kEntries[i].id) return false;
    return true;
}
static_assert(ascending(), "ZVStringTable.inc: ids must be unique and ascending");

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
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && arg != args.end()) {
            text.append(*arg++);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}
