#pragma once
// Where the grid's tooltip window goes and how big it is, from the text's measured size and the desktop.
#include <functional>
#include <string_view>

struct SGridPoint {
    int x = 0;
    int y = 0;
};

struct SGridSize {
    int width = 0;
    int height = 0;
};

struct SGridRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(SGridPoint p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool operator==(const SGridRect&) const = default;
};

// Size of text in the grid's font: wrapWidth 0 keeps its lines (as wide as the widest), else words are
// broken to that width (as wide as the widest broken line).
using SuperGridTextMeasure = std::function<SGridSize(std::string_view text, int wrapWidth)>;

struct STipPlacement {
    SGridRect window;   // screen coordinates
    SGridRect text;     // inside the window
};

// A plain tip below the point (screen coordinates).
STipPlacement PlacePlainTip(std::string_view text, SGridPoint point, const SGridRect& desktop,
                            const SuperGridTextMeasure& measure);
// An in-place tip over the cell (screen coordinates).
STipPlacement PlaceInPlaceTip(std::string_view text, const SGridRect& cell, const SGridRect& desktop,
                              const SuperGridTextMeasure& measure);
