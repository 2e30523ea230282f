/*
 * Checks the conversion between rich text (RTF) and plain text in both directions, together with
 * the checks for convertible input and for lost formatting. Tables of samples cover each
 * direction, and plain text must survive the trip to rich text and back byte for byte. The last
 * test covers the shared pointer to an installed convertor.
 */
#include <gtest/gtest.h>

#include "platform/repository/CAbsTextConvertor.h"

namespace {
const CRichTextConvertor& conv() { return CRichTextConvertor::instance(); }
}

TEST(RichTextConvertor, RichToPlain)
{
    struct Case {
        const char* rich;
        const char* plain;
        bool losesFormatting;
    };
    const Case cases[] = {
        {"plain text stays", "plain text stays", false},
        {"{\\rtf1 Hello}", "Hello", false},
        {"{\\rtf1\\ansi Hello\\par World}", "Hello\nWorld", false},
        {"{\\rtf1 a\\tab b\\line c}", "a\tb\nc", false},
        {"{\\rtf1 \\b bold\\b0  text}", "bold text", true},
        {"{\\rtf1 {\\i nested} group}", "nested group", true},
        {"{\\rtf1 \\{braces\\} and \\\\}", "{braces} and \\", false},
        {"{\\rtf1 caf\\'e9}", "caf\xe9", false},
        {"{\\rtf1 \\u8364?uro}", "\xe2\x82\xacuro", false},
        {"{\\rtf1 \\u-4064?x}", "\xef\x80\xa0x", false},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}Text}", "Text", false},
        {"{\\rtf1{\\*\\generator tool;}Text}", "Text", true},
        {"{\\rtf1{\\pict 0a0b}Text}", "Text", true},
        {"{\\rtf1 one\r\ntwo}", "onetwo", false},
        {"{\\rtf1 a\\~b\\_c\\-d}", "a b-cd", false},
        {"{\\rtf1 \\fs20 sized}  \n", "sized", true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(conv().canConvert(c.rich)) << c.rich;
        EXPECT_EQ(conv().richToPlain(c.rich), c.plain) << c.rich;
        EXPECT_EQ(conv().losesFormatting(c.rich), c.losesFormatting) << c.rich;
    }
}

TEST(RichTextConvertor, MalformedRichTextIsNotConvertible)
{
    const char* cases[] = {
        "{\\rtf1 unclosed",
        "{\\rtf1 text}}",
        "{\\rtf1 text} trailing",
        "{\\rtf1 bad hex \\'zz}",
        "{\\rtf1 cut hex \\'4",
        "{\\rtf1 dangling \\",
        "{\\rtf1 bad symbol \\#}",
        "{\\rtf1 \\par- }",
    };
    for (const char* c : cases) EXPECT_FALSE(conv().canConvert(c)) << c;
    // Text that does not start as rich text is taken as plain, so stray braces do no harm.
    EXPECT_TRUE(conv().canConvert(""));
    EXPECT_TRUE(conv().canConvert("{not rich}"));
}

TEST(RichTextConvertor, PlainToRichRoundTripsEveryByte)
{
    // Starts at 1 because a zero byte has its own case, built with an explicit length of 10 so the
    // text is not cut at the zero.
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    const std::string cases[] = {
        "", "simple", "line one\nline two\r\nthree", "{\\rtf1 looks rich}", "tab\tand \\par word",
        std::string("nul\0inside", 10), all, "\x01\x03\x07\x09\x0A\x03", " leading and trailing ",
        "digits after\n123 and letters after\tabc",
    };
    for (const std::string& plain : cases) {
        std::string rich = conv().plainToRich(plain);
        EXPECT_TRUE(conv().canConvert(rich)) << rich;
        EXPECT_EQ(conv().richToPlain(rich), plain) << rich;
        EXPECT_FALSE(conv().losesFormatting(rich)) << rich;
        // Empty text stays empty instead of becoming an empty rich document.
        EXPECT_EQ(CRichTextConvertor::isRichText(rich), !plain.empty());
    }
    EXPECT_EQ(conv().plainToRich(""), "");
}

TEST(RichTextConvertor, InstalledConvertorIsClearedWhenItGoes)
{
    // A convertor of its own is needed because the shared instance does not go away at the end of
    // a scope.
    struct Local : CRichTextConvertor {};
    {
        Local local;
        CAbsTextConvertor::theConvertor = &local;
        EXPECT_EQ(CAbsTextConvertor::theConvertor->richToPlain("{\\rtf1 x}"), "x");
    }
    EXPECT_EQ(CAbsTextConvertor::theConvertor, nullptr);
}
