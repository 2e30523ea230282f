/*
 * Works on borrowed std::string_view input and leaves the caller's text as it is: qlTrim answers a
 * narrower view, the others a new string or a yes or no. Case is folded byte by byte through
 * lowerAscii, so the bytes of multi-byte UTF-8 characters pass unchanged. qlListHolds cuts out one
 * item at a time and trims it with qlTrim before comparing.
 */
#include "platform/util/QlStrings.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
} // namespace

// The result points into text's buffer, so it must not be kept longer than that buffer.
std::string_view qlTrim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string qlToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

bool qlEqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string qlReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    // An empty from would be found at pos again and again without moving it on, and the loop below
    // would not end.
    if (from.empty()) return std::string(text);
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search goes on behind the match in the source, so a to that contains from is not
        // replaced again.
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string insertSpaces(std::string_view text)
{
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // In "HTMLPage" the P gets a space, having a capital before it and a small letter after
        // it; the L gets none, as a capital follows.
        if (i > 0 && upper(c) && text[i - 1] != ' ' &&
            (lowerOrDigit(text[i - 1]) || (upper(text[i - 1]) && i + 1 < text.size() && lowerOrDigit(text[i + 1]))))
            out += ' ';
        out += c;
    }
    return out;
}

bool qlListHolds(std::string_view list, std::string_view name, std::string_view separators)
{
    std::size_t start = 0;
    // For "a, b" start is 0, 2 and then 5, which ends the loop. With <= an empty list still counts
    // as one empty item.
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(separators, start);
        if (end == std::string_view::npos) end = list.size();
        if (qlTrim(list.substr(start, end - start)) == name) return true;
        start = end + 1;
    }
    return false;
}
