#pragma once
// An item's rectangle, kept as the attribute "position": "left,top,right,bottom" in chart
// coordinates (y grows downwards).
#include <optional>
#include <string>
#include <string_view>

struct GIRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const GIRect&) const = default;
    // Null when the text is not four integers separated by commas.
    static std::optional<GIRect> parse(std::string_view text);
    std::string toString() const;
};
