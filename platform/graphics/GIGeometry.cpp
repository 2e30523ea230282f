/*
 * Parses point lists and supplies the checks that tie geometry attributes to their text format. A
 * check returns an empty string for acceptable text and otherwise a description of the expected
 * form.
 */
#include "platform/graphics/GIGeometry.h"

#include <charconv>
#include <string>

#include "platform/graphics/CGIObject.h"
#include "platform/graphics/GIRect.h"
#include "platform/repository/UnitFormat.h"

std::optional<std::vector<GIPoint>> parseGIPoints(std::string_view text)
{
    std::vector<GIPoint> points;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        GIPoint point;
        auto [afterX, ex] = std::from_chars(p, end, point.x);
        // No spaces are skipped before a number, and empty text fails here at once.
        if (ex != std::errc() || afterX == end || *afterX != ',') return std::nullopt;
        auto [afterY, ey] = std::from_chars(afterX + 1, end, point.y);
        if (ey != std::errc()) return std::nullopt;
        points.push_back(point);
        p = afterY;
        if (p == end) break;
        if (*p != ';') return std::nullopt;
        // Another point has to follow the semicolon: "0,0;5,5" gives two points, but "0,0;5,5;" is
        // refused.
        ++p;
    }
    if (points.size() < 2) return std::nullopt;
    return points;
}

namespace {
bool isGraphicItem(const MetaClass& mc) { return mc.isA(CGIObject::staticMetaClass()); }

std::string checkPosition(const MetaClass& mc, std::string_view value)
{
    // Other classes may use the same attribute name for something else, so their values pass
    // unparsed.
    if (!isGraphicItem(mc) || GIRect::parse(value)) return {};
    return "four integers 'left,top,right,bottom' in 1/100 mm";
}

std::string checkPoints(const MetaClass& mc, std::string_view value)
{
    if (!isGraphicItem(mc) || parseGIPoints(value)) return {};
    return "at least two points 'x,y;x,y' of integers in 1/100 mm";
}
} // namespace

void registerGeometryChecks()
{
    UnitFormat::addAttributeCheck("position", checkPosition);
    UnitFormat::addAttributeCheck("points", checkPoints);
}
