/*
 * Turns rich text into plain text and back. One parser, parseRich, does the reading: canConvert,
 * richToPlain and losesFormatting each run it over the whole text and use one field of its result,
 * and none runs it on text without the rich-text start. plainToRich writes only forms that the
 * parser reads back. The installed converter is a bare pointer that a converter clears when it is
 * destroyed.
 */
#include "platform/repository/CAbsTextConvertor.h"

#include <array>
#include <cstdint>

CAbsTextConvertor* CAbsTextConvertor::theConvertor = nullptr;

CAbsTextConvertor::~CAbsTextConvertor()
{
    // Another converter installed in the meantime is left alone.
    if (theConvertor == this) theConvertor = nullptr;
}

namespace {
constexpr std::string_view kRichStart = "{\\rtf";

// When wellFormed is false, plain and formatting cover only what was read before parsing stopped.
struct ParseResult {
    std::string plain;
    bool wellFormed = true;
    bool formatting = false;
};

// Gives -1 for a character that is no hex digit; the parser uses the same value for a missing one.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Plain ASCII ranges, so neither the locale nor a negative char (a UTF-8 byte) affects the answer.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Appends one code point as one to four bytes, the lead byte carrying the high bits and each later
// byte six more: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Destinations whose group is dropped from the plain text, provided the word comes first in its
// group.
bool isSilentDestination(std::string_view word)
{
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict";
}

// Words that carry text or only frame the document: converting them loses nothing.
bool isContentWord(std::string_view word)
{
    return word == "rtf" || word == "ansi" || word == "par" || word == "line" || word == "tab" || word == "u" ||
           word == "uc" || word == "fonttbl" || word == "colortbl";
}

// Reads the text in one pass, with depth counting open groups, and stops at the first malformed
// item or at the brace that closes the outermost group. "{\rtf1 a\par b}" gives "a", a line end
// and "b".
ParseResult parseRich(std::string_view text)
{
    ParseResult r;
    std::size_t i = 0;
    const std::size_t n = text.size();
    int depth = 0;
    int silentDepth = 0;   // depth of the innermost group that holds no text, 0 when none
    bool groupStart = false;
    int skipChars = 0;     // stand-in characters after \uN still to skip
    auto emit = [&](std::string_view s) {
        if (silentDepth) return;
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        r.plain += s;
    };
    while (i < n) {
        char c = text[i];
        if (c == '{') {
            ++depth;
            groupStart = true;
            ++i;
            continue;
        }
        if (c == '}') {
            if (depth == 0) {
                r.wellFormed = false;
                break;
            }
            // Groups nested in the silent one have a greater depth, so closing them does not turn
            // text on again.
            if (silentDepth == depth) silentDepth = 0;
            --depth;
            ++i;
            groupStart = false;
            if (depth == 0) break;
            continue;
        }
        // True only for the item right after "{"; a destination word further on does not silence
        // the group.
        bool atGroupStart = groupStart;
        groupStart = false;
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            emit(text.substr(i, 1));
            ++i;
            continue;
        }
        // Control symbol or word.
        if (i + 1 >= n) {
            r.wellFormed = false;
            break;
        }
        char s = text[i + 1];
        if (s == '\\' || s == '{' || s == '}') {
            emit(text.substr(i + 1, 1));
            i += 2;
            continue;
        }
        if (s == '\'') {
            // Both digits are required: "\'e9" is 14 * 16 + 9 = 233, added as that single byte
            // without any character-set conversion.
            int hi = i + 2 < n ? hexValue(text[i + 2]) : -1;
            int lo = i + 3 < n ? hexValue(text[i + 3]) : -1;
            if (hi < 0 || lo < 0) {
                r.wellFormed = false;
                break;
            }
            char byte = char(hi * 16 + lo);
            emit(std::string_view(&byte, 1));
            i += 4;
            continue;
        }
        if (s == '~' || s == '_' || s == '-' || s == '*') {
            if (s == '*') {
                // Inside a group that is already silent nothing is marked, or the inner closing
                // brace would end the silence too early.
                if (atGroupStart && !silentDepth) {
                    silentDepth = depth;
                    r.formatting = true;   // an annotation plain text cannot keep
                }
            } else if (s == '~') {
                emit(" ");
            } else if (s == '_') {
                emit("-");
            }
            i += 2;
            continue;
        }
        if (!isLetter(s)) {
            r.wellFormed = false;
            break;
        }
        std::size_t w = i + 1;
        while (w < n && isLetter(text[w])) ++w;
        std::string_view word = text.substr(i + 1, w - i - 1);
        bool negative = false;
        long value = 0;
        bool hasValue = false;
        if (w < n && text[w] == '-') {
            negative = true;
            ++w;
        }
        while (w < n && isDigit(text[w])) {
            value = value * 10 + (text[w] - '0');
            // Capped at the highest Unicode code point, so a long run of digits cannot overflow
            // value.
            if (value > 0x10FFFF) value = 0x10FFFF;
            hasValue = true;
            ++w;
        }
        if (negative && !hasValue) {
            r.wellFormed = false;
            break;
        }
        if (negative) value = -value;
        // Just one blank belongs to the word; a second one is text.
        if (w < n && text[w] == ' ') ++w;
        i = w;
        // Must come before the silencing below: "\stylesheet", "\info" and "\pict" count as lost
        // formatting, which they would not once their own group was silent.
        if (!isContentWord(word) && !silentDepth) r.formatting = true;
        if (atGroupStart && isSilentDestination(word) && !silentDepth) silentDepth = depth;
        if (word == "par" || word == "line") {
            emit("\n");
        } else if (word == "tab") {
            emit("\t");
        } else if (word == "u" && hasValue) {
            // Numbers above 32767 may be written as negative 16-bit values: -3913 stands for 65536
            // - 3913 = 61623.
            std::uint32_t cp = std::uint32_t(value < 0 ? value + 65536 : value);
            if (!silentDepth) {
                std::string utf8;
                appendUtf8(utf8, cp);
                skipChars = 0;
                emit(utf8);
                skipChars = 1;
            }
        }
    }
    // Catches text that ends inside a group, such as "{\rtf1 a", which leaves depth at 1.
    if (depth != 0) r.wellFormed = false;
    // Only blanks and line ends may follow the closing brace.
    for (; i < n && r.wellFormed; ++i)
        if (text[i] != ' ' && text[i] != '\r' && text[i] != '\n' && text[i] != '\t') r.wellFormed = false;
    return r;
}
} // namespace

// Created on first use; this does not install it as theConvertor.
CRichTextConvertor& CRichTextConvertor::instance()
{
    static CRichTextConvertor convertor;
    return convertor;
}

bool CRichTextConvertor::isRichText(std::string_view text) { return text.substr(0, kRichStart.size()) == kRichStart; }

bool CRichTextConvertor::canConvert(std::string_view text) const
{
    return !isRichText(text) || parseRich(text).wellFormed;
}

// Ask canConvert first: for malformed rich text this returns only what was read up to the fault.
std::string CRichTextConvertor::richToPlain(std::string_view text) const
{
    if (!isRichText(text)) return std::string(text);
    return parseRich(text).plain;
}

// Escapes what the parser would take for markup. Other bytes, UTF-8 included, go through as they
// are.
std::string CRichTextConvertor::plainToRich(std::string_view plain) const
{
    if (plain.empty()) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(plain.size() + 16);
    out += "{\\rtf1 ";
    for (char ch : plain) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        // The blank ends the control word; without it a following "b" would make the word "parb".
        case '\n': out += "\\par "; break;
        case '\t': out += "\\tab "; break;
        default:
            // A carriage return becomes "\'0d", since the parser skips bare line ends.
            if (c < 0x20 || c == 0x7F) {
                out += "\\'";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '}';
    return out;
}

// "{\rtf1 {\b x}}" does, because "b" is no content word; the output of plainToRich never does.
bool CRichTextConvertor::losesFormatting(std::string_view text) const
{
    return isRichText(text) && parseRich(text).formatting;
}
