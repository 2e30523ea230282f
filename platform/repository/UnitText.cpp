/*
 * Turns text into the one-line escaped form of unit files and back, and checks and formats the
 * bytes, ids and numbers around it. Writing goes through appendValue or appendField into
 * appendEscaped, which copies what may stand raw and escapes the rest; reading goes through
 * decodeValue or decodeField into decode, which undoes those escapes. Both appendEscaped and
 * findBadByte judge bytes from 0x80 up by utf8SequenceLength, so escaped text passes the byte
 * check. No state is kept between calls: the append functions add to the end of out, while the
 * decoders replace its contents.
 */
#include "platform/repository/UnitText.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/repository/QlId.h"

namespace {
const char kHex[] = "0123456789abcdef";

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// True for the bytes that are copied as they stand (printable ASCII other than backslash).
bool plainByte(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\'; }

// A byte without a short escape gets two hex digits even when the first is 0, because decode takes
// exactly two: 0x01 becomes \x01, and a digit following it in the text stays text.
void appendByteEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default:
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
}

// plainByte counts a space as plain, so only a field stops a run at one. A value keeps its spaces
// raw, which works because it is the last thing on its line.
void appendEscaped(std::string& out, std::string_view text, bool field)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Copy the longest run of plain bytes in one go.
        std::size_t run = i;
        while (run < n && plainByte(static_cast<unsigned char>(text[run])) && !(field && text[run] == ' ')) ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= n) break;
        auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            out += "\\s";
            ++i;
        } else if (c >= 0x80) {
            // A valid sequence is copied whole. A byte that starts none is escaped alone and the
            // scan resumes right after it, so a stray 0xC3 before the letter A gives \xc3A.
            std::size_t len = UnitText::utf8SequenceLength(text, i);
            if (len) {
                out.append(text.data() + i, len);
                i += len;
            } else {
                appendByteEscape(out, c);
                ++i;
            }
        } else {
            appendByteEscape(out, c);
            ++i;
        }
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// out is cleared before text is read, so text must not view the storage of out. After a failure
// out holds what was decoded before the bad escape; errorAt is set only then.
bool decode(std::string_view text, std::string& out, std::size_t& errorAt)
{
    out.clear();
    if (text.empty()) return true;
    const char* bs = static_cast<const char*>(std::memchr(text.data(), '\\', text.size()));
    if (!bs) {
        out.assign(text);
        return true;
    }
    // Each escape is longer than the byte it stands for, so the result cannot outgrow text and one
    // reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char* next = static_cast<const char*>(std::memchr(text.data() + i, '\\', text.size() - i));
        std::size_t stop = next ? std::size_t(next - text.data()) : text.size();
        out.append(text.data() + i, stop - i);
        i = stop;
        if (i >= text.size()) break;
        // A backslash as the last byte has nothing to escape; this test also keeps the read of
        // text[i + 1] in range.
        if (i + 1 >= text.size()) {
            errorAt = i;
            return false;
        }
        char e = text[i + 1];
        switch (e) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        case '-': out += '-'; break;
        case 'x': {
            // Digits cut off by the end of the text count as bad ones. For \x1f, hi is 1 and lo is
            // 15, which gives 0x1F; the escape takes four bytes, so the continue skips the step of
            // two below.
            int hi = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            int lo = i + 3 < text.size() ? hexDigit(text[i + 3]) : -1;
            if (hi < 0 || lo < 0) {
                errorAt = i;
                return false;
            }
            out += char((hi << 4) | lo);
            i += 4;
            continue;
        }
        default:
            errorAt = i;
            return false;
        }
        i += 2;
    }
    return true;
}
} // namespace

namespace UnitText {

void appendValue(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

void appendField(std::string& out, std::string_view text)
{
    if (text.empty()) {
        out += '-';
        return;
    }
    // appendEscaped leaves dashes alone, so without this case the text "-" would read back as
    // empty. Longer text such as "-a" cannot be mistaken and needs no escape.
    if (text == "-") {
        out += "\\-";
        return;
    }
    appendEscaped(out, text, true);
}

bool decodeValue(std::string_view text, std::string& out, std::size_t& errorAt)
{
    return decode(text, out, errorAt);
}

bool decodeField(std::string_view text, std::string& out, std::size_t& errorAt)
{
    // This has to come before decode, which would return a literal dash. The written form \- does
    // go through decode and comes back as the text "-".
    if (text == "-") {
        out.clear();
        return true;
    }
    return decode(text, out, errorAt);
}

// pos must be below text.size(), as the first byte is read without a check. 0xC0 and 0xC1 could
// only begin overlong forms and 0xF5 and up lie beyond Unicode, so they give 0, as do ASCII and
// continuation bytes.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    std::size_t left = text.size() - pos;
    unsigned char c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && isCont(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !isCont(p[1]) || !isCont(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (c == 0xED && p[1] > 0x9F) return 0;   // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !isCont(p[1]) || !isCont(p[2]) || !isCont(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0;   // above U+10FFFF
        return 4;
    }
    return 0;
}

std::string shown(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // One character (or one byte that is none) at a time, so that no escape is cut.
        std::size_t len = static_cast<unsigned char>(text[i]) >= 0x80 ? std::max<std::size_t>(1, utf8SequenceLength(text, i)) : 1;
        const std::size_t before = out.size();
        if (text[i] == '\\') out += '\\';   // as the file has it, where the text comes from a file
        else appendValue(out, text.substr(i, len));
        // The piece that crosses the limit is taken back whole, so the result has at most maxBytes
        // bytes plus the dots. With a limit of 4, abcd and a line feed give abcd... since the
        // escape would make six bytes.
        if (out.size() > maxBytes) {
            out.resize(before);
            out += "...";
            break;
        }
        i += len;
    }
    return out;
}

namespace {
// Adds up bits by pairs, nibbles and bytes; x must fit in 16 bits. 0xFFFF becomes 0xAAAA, 0x4444,
// 0x0808 and then 16.
inline unsigned bitCount16(unsigned x)
{
    if (!x) return 0;
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}

} // namespace

bool parseId(std::string_view text, QlId& id)
{
    if (text.size() != 36) return false;   // no braces in a unit file
    const std::optional<QlId> parsed = QlId::fromString(text);
    // id keeps its old value when the text is refused.
    if (parsed) id = *parsed;
    return parsed.has_value();
}

std::size_t findBadByte(std::string_view text, std::size_t& plusCount)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t plus = 0;
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they are plain ASCII text or line feeds.
        if (i + 16 <= n) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));   // also bytes >= 0x80 (negative)
            __m128i lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
            __m128i del = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F));
            // A line feed is also below 0x20, so it is taken out of low again. A set bit only
            // means that the byte loop must decide, since a CR or a UTF-8 sequence may be fine.
            unsigned bad = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(lf, low), del)));
            unsigned plusMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('+'))));
            if (!bad) {
                plus += bitCount16(plusMask);
                i += 16;
                continue;
            }
            // Up to the special byte here; the byte loop goes on from it.
            unsigned at = unsigned(__builtin_ctz(bad));
            // Only the pluses before the special byte are counted, because the rest of the block
            // is scanned again. With at = 5 the mask is 0x1F, bits 0 to 4.
            plus += bitCount16(plusMask & ((1u << at) - 1u));
            i += at;
        }
#endif
        unsigned char c = p[i];
        if ((c >= 0x20 && c < 0x7F) || c == '\n') {
            plus += c == '+';
            ++i;
        } else if (c >= 0x80) {
            std::size_t len = utf8SequenceLength(text, i);
            if (!len) break;
            i += len;
        } else if (c == '\r' && i + 1 < n && p[i + 1] == '\n') {
            i += 2;
        } else if (c == '\r' && i + 1 == n) {
            ++i;   // a CR at the end of the text ends its last line
        } else {
            break;
        }
    }
    // After a bad byte the count covers only the text in front of it.
    plusCount = plus;
    return i < n ? i : std::string_view::npos;
}

// pos counts the dashes too and runs on from the high word into the low one, so 8, 13, 18 and 23
// are places in the finished text. 32 digits and 4 dashes fill buf exactly.
void appendId(std::string& out, const QlId& id)
{
    char buf[36];
    int pos = 0;
    auto put = [&](std::uint64_t word) {
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (pos == 8 || pos == 13 || pos == 18 || pos == 23) buf[pos++] = '-';
            buf[pos++] = kHex[(word >> shift) & 0xF];
        }
    };
    put(id.hi());
    put(id.lo());
    out.append(buf, sizeof buf);
}

void appendHex(std::string& out, std::uint32_t value)
{
    char buf[10];
    int pos = 10;
    // Digits are filled in from the back, lowest first. The loop runs at least once, so 0 is
    // written as 0x0.
    do {
        buf[--pos] = kHex[value & 0xF];
        value >>= 4;
    } while (value);
    out += "0x";
    out.append(buf + pos, std::size_t(10 - pos));
}

} // namespace UnitText
