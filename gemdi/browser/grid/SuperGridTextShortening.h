#pragma once
// A cell text as the grid draws it: control characters as blanks, shortened with "..." to its room.
#include <functional>
#include <string>
#include <string_view>

struct SShortenedText {
    std::string text;
    bool truncated = false;
};

// Width of a text in pixels, in the font the cell is drawn with.
using SuperGridTextWidth = std::function<int(std::string_view text)>;

// Characters 0 to 13 become blanks. A text that reaches or exceeds room pixels becomes its longest prefix of
// at least one character (never cut inside a UTF-8 sequence) whose width with "..." stays below room, then "...".
SShortenedText ShortenCellText(std::string_view text, int room, const SuperGridTextWidth& width);
