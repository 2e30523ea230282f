/*
 * Converts between a rectangle and its four comma-separated numbers; toString writes the form that
 * parse reads.
 */
#include "platform/graphics/GIRect.h"

#include <charconv>

std::optional<GIRect> GIRect::parse(std::string_view text)
{
    int values[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        // Fails on no digits, a leading space or a value beyond int; from_chars skips no white
        // space.
        if (ec != std::errc()) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    // Trailing text is refused, so "1,2,3,4,5" yields null.
    if (p != end) return std::nullopt;
    return GIRect{values[0], values[1], values[2], values[3]};
}

std::string GIRect::toString() const
{
    return std::to_string(left) + ',' + std::to_string(top) + ',' + std::to_string(right) + ',' +
           std::to_string(bottom);
}
