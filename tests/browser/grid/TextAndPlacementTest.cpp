// Cell text shortening with an injected measurer, and tooltip placement from measured sizes.
#include <gtest/gtest.h>

#include <string>

#include "gemdi/browser/grid/SuperGridTextShortening.h"
#include "gemdi/browser/grid/SuperGridTipPlacement.h"

namespace {

// Ten pixels per character (code point).
int tenPerChar(std::string_view s)
{
    int n = 0;
    // Skips UTF-8 continuation bytes (binary 10xxxxxx), so the three bytes of a euro sign count as
    // one character, 10 pixels.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n * 10;
}

struct ShortenCase {
    const char* name;
    std::string text;
    int room;
    std::string shown;
    bool truncated;
};

class Shortening : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(Shortening, ShortensToTheRoom)
{
    const ShortenCase& c = GetParam();
    const SShortenedText r = ShortenCellText(c.text, c.room, tenPerChar);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_EQ(r.truncated, c.truncated);
}

// A text must be narrower than the room, not just as wide: "abcde" measures 50 and is shortened at
// 50 but whole at 51. The dots count as well: at 75, "abcd..." takes 70 and one more letter would
// take 80. One character stays even where "a..." is wider than the room. Bytes 1 and 13 turn into
// blanks, 14 does not.
INSTANTIATE_TEST_SUITE_P(
    Cells, Shortening,
    ::testing::Values(ShortenCase{"Narrower", "abcde", 51, "abcde", false},
                      ShortenCase{"ExactlyAsWide", "abcde", 50, "a...", true},
                      ShortenCase{"Wider", "abcdefghij", 75, "abcd...", true},
                      ShortenCase{"AtLeastOneCharacter", "abcdef", 5, "a...", true},
                      ShortenCase{"Empty", "", 0, "", false},
                      ShortenCase{"TabsAndLineBreaks", "a\tb\nc\rd", 100, "a b c d", false},
                      ShortenCase{"ControlCharactersUpTo13", std::string("x\x01y\x0Dz\x0E", 6), 100,
                                  std::string("x y z\x0E", 6), false},
                      ShortenCase{"MultiByte", "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA4\xC3\xB6\xC3\xBC", 65,
                                  "\xC3\xA4\xC3\xB6\xC3\xBC...", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shortening, NeverCutsInsideACharacterWhateverTheWidths)
{
    // A measurer by bytes would favour a cut inside a sequence.
    auto byBytes = [](std::string_view s) { return int(s.size()) * 4; };
    const std::string text = "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";   // four euro signs
    // The whole text measures 12 * 4 = 48 pixels, so the loop covers rooms where it is cut and
    // rooms where it fits.
    for (int room = 1; room < 60; ++room) {
        const SShortenedText r = ShortenCellText(text, room, byBytes);
        // Takes the three dots off again, leaving the part that came from the text.
        const std::string body = r.truncated ? r.text.substr(0, r.text.size() - 3) : r.text;
        // A euro sign is three bytes, so any other remainder means a cut inside one.
        EXPECT_EQ(body.size() % 3, 0u) << room;
        EXPECT_EQ(text.compare(0, body.size(), body), 0) << room;
    }
}

// Seven pixels per character, fifteen per line; wrapping breaks at blanks.
SGridSize measure(std::string_view text, int wrapWidth)
{
    // Starts with one empty line, so an empty text is still one line, 15 pixels, high.
    std::vector<std::string> lines{""};
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    if (wrapWidth > 0) {
        std::vector<std::string> wrapped;
        for (const std::string& line : lines) {
            std::string current;
            std::size_t start = 0;
            // The equals sign lets a line that ends in a blank yield one last empty word, which
            // keeps that blank in the measured width.
            while (start <= line.size()) {
                std::size_t end = line.find(' ', start);
                if (end == std::string::npos) end = line.size();
                const std::string word = line.substr(start, end - start);
                const std::string joined = current.empty() ? word : current + " " + word;
                // Breaks only when the line already holds something, so a single word wider than
                // wrapWidth stays whole on a line of its own instead of leaving an empty line
                // before it.
                if (!current.empty() && int(joined.size()) * 7 > wrapWidth) {
                    wrapped.push_back(current);
                    current = word;
                } else {
                    current = joined;
                }
                start = end + 1;
            }
            wrapped.push_back(current);
        }
        lines = wrapped;
    }
    int width = 0;
    for (const std::string& l : lines) width = std::max(width, int(l.size()) * 7);
    return SGridSize{width, int(lines.size()) * 15};
}

const SGridRect kDesktop{0, 0, 1000, 800};

TEST(TipPlacement, PlainTipGoesBelowThePointAndMovesBackFromTheEdges)
{
    const STipPlacement free = PlacePlainTip("hello", SGridPoint{100, 100}, kDesktop, measure);
    // The tip starts 18 pixels below the point, and its frame adds 7 to the text's width and 3 to
    // its height: 42 by 18 for "hello".
    EXPECT_EQ(free.window, (SGridRect{100, 118, 5 * 7 + 7, 15 + 3}));
    EXPECT_EQ(free.text.x, 2);

    const STipPlacement right = PlacePlainTip("hello", SGridPoint{990, 100}, kDesktop, measure);
    // From x 990 the 42 pixels would reach 1032, so the tip moves left to 958 and keeps its size.
    EXPECT_EQ(right.window, (SGridRect{1000 - 42, 118, 42, 18}));
    const STipPlacement bottom = PlacePlainTip("hello", SGridPoint{100, 790}, kDesktop, measure);
    // Unmoved, the tip would span 808 to 826, below the desktop's end at 800.
    EXPECT_EQ(bottom.window.bottom(), 800);
}

TEST(TipPlacement, AMultiLineTipIsAsWideAsItsLongestLine)
{
    const STipPlacement tip = PlacePlainTip("left: a.zvp\nright: longer.zvp\nbase: b", SGridPoint{10, 10}, kDesktop, measure);
    // The longest line is the second, with 17 characters: 119 pixels and the frame's 7.
    EXPECT_EQ(tip.window.width, 17 * 7 + 7);
    EXPECT_EQ(tip.window.height, 3 * 15 + 3);
}

TEST(TipPlacement, InPlaceTipCoversTheCellAndIsCentredOnATallOne)
{
    const STipPlacement tip = PlaceInPlaceTip("full text", SGridRect{200, 300, 40, 18}, kDesktop, measure);
    // The tip starts one pixel left of and above the cell and grows to its text: 70 pixels over a
    // cell 40 wide.
    EXPECT_EQ(tip.window, (SGridRect{199, 299, 9 * 7 + 7, 18}));
    const STipPlacement tall = PlaceInPlaceTip("full text", SGridRect{200, 300, 40, 60}, kDesktop, measure);
    // The tip is 18 high in a cell of 60, so half the difference, 21, moves it down from 299 to
    // 320.
    EXPECT_EQ(tall.window.y, 299 + (60 - 18) / 2);
}

TEST(TipPlacement, InPlaceTipAtTheRightEdgeBecomesNarrowerAndTaller)
{
    const std::string text = "alpha beta gamma delta epsilon";   // 30 characters, 217 pixels wide with its frame
    // From x 850 there are 150 pixels to the desktop's edge, 143 of them for text. The first line
    // ends before "delta", since 22 characters would take 154.
    const STipPlacement tip = PlaceInPlaceTip(text, SGridRect{851, 100, 120, 18}, kDesktop, measure);
    EXPECT_EQ(tip.window.x, 850);
    EXPECT_LE(tip.window.right(), 1000);
    EXPECT_GT(tip.window.height, 18);
    // Broken into lines of at most 143 pixels: "alpha beta gamma" (16), "delta epsilon" (13).
    EXPECT_EQ(tip.window.width, 16 * 7 + 7);
    EXPECT_EQ(tip.window.height, 2 * 15 + 3);
}

TEST(TipPlacement, InPlaceTipAtTheBottomCornerIsShrunkToTheDesktop)
{
    // Even a single line, 18 pixels high, would pass the lower edge from y 789, so the tip cannot
    // stay at the cell. The test fixes the two edges and leaves the size open.
    const STipPlacement tip = PlaceInPlaceTip("alpha beta gamma delta epsilon", SGridRect{900, 790, 50, 18}, kDesktop, measure);
    EXPECT_EQ(tip.window.right(), 1000);
    EXPECT_EQ(tip.window.bottom(), 800);
}

} // namespace
