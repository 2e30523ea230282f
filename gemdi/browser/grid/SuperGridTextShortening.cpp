/*
 * Turns control characters into blanks and, when the text is too wide, binary-searches the
 * character ends for the longest prefix that fits together with the ellipsis.
 */
#include "gemdi/browser/grid/SuperGridTextShortening.h"

#include <vector>

namespace {

constexpr std::string_view kEllipsis = "...";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

SShortenedText ShortenCellText(std::string_view text, int room, const SuperGridTextWidth& width)
{
    SShortenedText result;
    result.text.assign(text);
    for (char& c : result.text)
        if (static_cast<unsigned char>(c) <= 13) c = ' ';
    if (result.text.empty() || width(result.text) < room) return result;

    result.truncated = true;
    // Ends of the prefixes of one, two, ... characters.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= result.text.size(); ++i)
        if (i == result.text.size() || !isContinuationByte(result.text[i])) ends.push_back(i);
    std::string candidate;
    auto fits = [&](std::size_t end) {
        candidate.assign(result.text, 0, end);
        candidate += kEllipsis;
        return width(candidate) < room;
    };
    // The longest prefix that fits, at least the first character.
    std::size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
        // Rounded up so that lo = mid makes progress: with lo 2 and hi 3, rounding down would test
        // 2 forever. Entry 0 is never measured, so one character stays even in a room of zero.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(ends[mid])) lo = mid;
        else hi = mid - 1;
    }
    result.text.resize(ends[lo]);
    result.text += kEllipsis;
    return result;
}
