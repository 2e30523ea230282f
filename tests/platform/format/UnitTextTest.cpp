#include <gtest/gtest.h>

#include "platform/repository/UnitText.h"

namespace {
bool isValidUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = UnitText::utf8SequenceLength(s, i);
        if (!len) return false;
        i += len;
    }
    return true;
}

std::string allBytes()
{
    std::string s;
    for (int c = 0; c < 256; ++c) s += char(c);
    return s;
}
} // namespace

// Every text survives the escape unchanged and the escaped form is one line of UTF-8 without
// control bytes (and without spaces when it is a field).
TEST(UnitText, EscapeRoundTripsAnyBytes)
{
    const std::string cases[] = {
        "",
        "-",
        "--",
        "plain text",
        " leading and trailing ",
        "line one\nline two\r\n",
        "tab\there",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "back\\slash \\n not an escape",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",   // 2, 3 and 4-byte sequences
        "\x80",                                      // lone continuation byte
        "\xc0\xaf",                                  // overlong
        "\xed\xa0\x80",                              // surrogate
        "\xf4\x90\x80\x80",                          // above U+10FFFF
        "\xe2\x82",                                  // cut sequence
        "{\\rtf1 text}\x1e\x1f",                     // rich-text separators
        allBytes(),
        std::string(100000, 'x') + "\n" + std::string(100000, '\xff'),
    };
    for (const std::string& text : cases) {
        for (bool field : {false, true}) {
            std::string escaped;
            if (field)
                UnitText::appendField(escaped, text);
            else
                UnitText::appendValue(escaped, text);
            EXPECT_TRUE(isValidUtf8(escaped));
            bool oneLine = true;
            for (unsigned char c : escaped) oneLine = oneLine && c >= 0x20 && c != 0x7F && !(field && c == ' ');
            EXPECT_TRUE(oneLine) << "control byte or space in " << escaped.substr(0, 80);
            EXPECT_FALSE(field && escaped.empty());
            std::string back;
            std::size_t at = 0;
            bool ok = field ? UnitText::decodeField(escaped, back, at) : UnitText::decodeValue(escaped, back, at);
            ASSERT_TRUE(ok) << escaped.substr(0, 80);
            EXPECT_EQ(back, text) << (field ? "field " : "value ") << escaped.substr(0, 80);
        }
    }
}

TEST(UnitText, FieldFormsOfEmptyAndDash)
{
    std::string out;
    UnitText::appendField(out, "");
    EXPECT_EQ(out, "-");
    out.clear();
    UnitText::appendField(out, "-");
    EXPECT_EQ(out, "\\-");
    out.clear();
    UnitText::appendField(out, "a b");
    EXPECT_EQ(out, "a\\sb");
}

TEST(UnitText, BadEscapesAreReportedWithTheirOffset)
{
    struct Case {
        const char* text;
        std::size_t at;
    } cases[] = {{"abc\\", 3}, {"\\q", 0}, {"ok \\x4", 3}, {"ok \\xg0", 3}, {"\\n\\", 2}};
    for (const Case& c : cases) {
        std::string out;
        std::size_t at = 99;
        EXPECT_FALSE(UnitText::decodeValue(c.text, out, at)) << c.text;
        EXPECT_EQ(at, c.at) << c.text;
    }
}

// The text check finds the first bad byte wherever it lies (inside or after a block of sixteen),
// lets line feeds, CR LF and UTF-8 pass, and counts the '+' bytes before it.
TEST(UnitText, BadByteIsFoundAtItsOffset)
{
    const std::string good = "+ IClass ab\n  . name caf\xc3\xa9 \xe2\x82\xac\r\n  + x\n";
    std::string base;
    while (base.size() < 200) base += good;
    std::size_t plusInBase = 0;
    for (char c : base) plusInBase += c == '+';
    std::size_t plus = 0;
    EXPECT_EQ(UnitText::findBadByte(base, plus), std::string_view::npos);
    EXPECT_EQ(plus, plusInBase);
    const std::string bad[] = {std::string(1, '\0'), "\t", "\x1f", "\x7f", "\xff", "\x80", "\xc3(", "\r", "\xed\xa0\x80"};
    for (const std::string& b : bad) {
        for (std::size_t at : {std::size_t(0), std::size_t(5), std::size_t(15), std::size_t(16), std::size_t(31), std::size_t(120)}) {
            // Insert at a byte that starts a character, so the text before stays valid.
            std::size_t pos = at;
            while ((static_cast<unsigned char>(base[pos]) & 0xC0) == 0x80 || (base[pos] == '\n' && pos > 0 && base[pos - 1] == '\r')) ++pos;
            std::string text = base.substr(0, pos) + b + "x" + base.substr(pos);
            std::size_t expectPlus = 0;
            for (std::size_t i = 0; i < pos; ++i) expectPlus += text[i] == '+';
            std::size_t found = UnitText::findBadByte(text, plus);
            EXPECT_EQ(found, pos) << "byte " << int(static_cast<unsigned char>(b[0])) << " at " << pos;
            EXPECT_EQ(plus, expectPlus);
        }
    }
}
