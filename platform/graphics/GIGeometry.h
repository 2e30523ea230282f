#pragma once
// The geometry attributes of graphic items, in chart coordinates of 1/100 mm (y grows
// downwards): "position" (GIRect) of boxes and lifelines, "points" of lines. The unit reader
// refuses a graphic item whose geometry does not parse.
#include <optional>
#include <string_view>
#include <vector>

struct GIPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GIPoint&) const = default;
};

// "x,y;x,y;..." with at least two points; null otherwise.
std::optional<std::vector<GIPoint>> parseGIPoints(std::string_view text);

// Registers the load checks of "position" and "points" (registerGraphicsMetaclasses calls it).
void registerGeometryChecks();
