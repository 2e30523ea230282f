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
