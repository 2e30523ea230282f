// Bytes to text and back: base64, inverse both ways, other text refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/IGIGraphicUtils.h"

namespace {
const IGIGraphicUtils& utils() { return *IGIGraphicUtils::pTheInstance; }

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(GraphicUtils, EncodesAsBase64)
{
    // The cases grow by one byte, so each padding length comes up: "foob" is the full group "Zm9v"
    // plus one byte left over, "Yg==". The last case gives its length, as its leading zero byte
    // would end a C string; its bits split into 0, 15, 63 and 62, which are "AP/+".
    const struct {
        std::string bytes, text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& c : cases) {
        std::string text;
        ASSERT_TRUE(utils().EncodeBinaryAsText(c.bytes.data(), int(c.bytes.size()), text));
        EXPECT_EQ(text, c.text);
        std::vector<std::uint8_t> back;
        EXPECT_EQ(utils().DecodeTextAsBinary(text.data(), int(text.size()), back), int(c.bytes.size()));
        EXPECT_EQ(back, bytesOf(c.bytes));
    }
}

TEST(GraphicUtils, EveryByteValueRoundTripsWithoutSemicolons)
{
    std::vector<std::uint8_t> all;
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 256; ++i) all.push_back(std::uint8_t(i));
    // 768 bytes are whole groups of three, 767 leave two bytes over and 766 leave one, so the text
    // ends with no, one and two padding signs.
    for (std::size_t len : {all.size(), all.size() - 1, all.size() - 2}) {
        std::string text;
        ASSERT_TRUE(utils().EncodeBinaryAsText(all.data(), int(len), text));
        EXPECT_EQ(text.find(';'), std::string::npos);
        std::vector<std::uint8_t> back;
        ASSERT_EQ(utils().DecodeTextAsBinary(text.data(), int(text.size()), back), int(len));
        EXPECT_TRUE(std::equal(back.begin(), back.end(), all.begin()));
    }
}

TEST(GraphicUtils, DecodingRefusesOtherText)
{
    for (const char* bad : {"Zg=", "Zm9v!", "Zm 9v", "Zm9\n", "=Zm9", "Z===", "Zg=a", "Zg==Zg==", "Zm9;"}) {
        // Filled beforehand, so the check for empty shows that a refused text clears the output.
        std::vector<std::uint8_t> out{1, 2};
        EXPECT_EQ(utils().DecodeTextAsBinary(bad, int(std::string(bad).size()), out), -1) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
    std::string text;
    // A length without data and a negative length are both refused.
    EXPECT_FALSE(utils().EncodeBinaryAsText(nullptr, 3, text));
    EXPECT_FALSE(utils().EncodeBinaryAsText("x", -1, text));
}
} // namespace
