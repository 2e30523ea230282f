// Editing a chart's items: arrows' ends and routes, moving items, taking new items in. Every
// change is recorded with the undo manager before it is made.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/graphics/IGITransform.h"
#include "platform/repository/Undoer.h"

namespace {
// Must run before the attribute is set, so that the undo manager sees the old state.
void record(IDObject& element) { Undoer::instance()->recordChange(element); }

// Missing or unreadable "points" text gives an empty route, which callers must check before using
// front or back.
std::vector<GIPoint> routeOf(const CGIArrow& arrow)
{
    const std::string* text = arrow.findAttr("points");
    std::optional<std::vector<GIPoint>> points = text ? parseGIPoints(*text) : std::nullopt;
    return points ? *points : std::vector<GIPoint>{};
}

// Writes the form routeOf reads back: points (10,20) and (30,40) become "10,20;30,40".
std::string routeText(const std::vector<GIPoint>& points)
{
    std::string out;
    for (const GIPoint& p : points) {
        if (!out.empty()) out += ';';
        out += std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return out;
}

// The lifeline rectangle an arrow end lies on: the end item's own, or the nearest column's.
std::optional<GIRect> lifelineRectOf(const CGIObject* end)
{
    for (const CGIObject* o = end; o; o = o->GetParent())
        if (dynamic_cast<const CGIMscColumn*>(o)) {
            const std::string* text = o->findAttr("position");
            // The climb stops at the first column, even one without a usable rectangle; the box
            // fallback below serves only ends outside any column.
            return text ? GIRect::parse(*text) : std::nullopt;
        }
    if (auto* box = dynamic_cast<const CGIBox*>(end)) return box->getRectangle();
    return std::nullopt;
}

// Puts the end on the lifeline's centre and keeps its height: a rectangle from 100 to 300 and a
// stored (120,450) give (200,450). Without a rectangle the stored point stands.
GIPoint portOf(const CGIObject* end, GIPoint stored)
{
    std::optional<GIRect> r = lifelineRectOf(end);
    return r ? GIPoint{(r->left + r->right) / 2, stored.y} : stored;
}

// Moves one item and what it holds by (dx, dy).
void shift(IDObject& o, int dx, int dy)
{
    // An arrow is moved by its route alone; its "position", if it has one, is not touched, and an
    // empty route leaves it unrecorded.
    if (auto* arrow = dynamic_cast<CGIArrow*>(&o)) {
        std::vector<GIPoint> route = routeOf(*arrow);
        if (!route.empty()) {
            for (GIPoint& p : route) p = {p.x + dx, p.y + dy};
            record(o);
            o.setAttr("points", routeText(route));
        }
    } else if (const std::string* text = o.findAttr("position")) {
        if (std::optional<GIRect> r = GIRect::parse(*text)) {
            record(o);
            o.setAttr("position", GIRect{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy}.toString());
        }
    }
    // Nested items carry their own coordinates, so each gets the same offset; aggregates that are
    // not graphic items are passed over.
    for (const auto& a : o.aggregates())
        if (dynamic_cast<CGIObject*>(a.get())) shift(*a, dx, dy);
}
} // namespace

void CGIObject::ConcatAllTransforms(IGITransform&) const {}

void CGIBox::setRectangle(const GIRect& rect)
{
    record(*this);
    setAttr("position", rect.toString());
}

GIPoint CGIArrow::GetSourceEndPoint() const
{
    std::vector<GIPoint> route = routeOf(*this);
    return route.empty() ? GIPoint{} : route.front();
}

GIPoint CGIArrow::GetTargetEndPoint() const
{
    std::vector<GIPoint> route = routeOf(*this);
    return route.empty() ? GIPoint{} : route.back();
}

// Replaces the whole route, so bend points between the two ends are dropped.
void CGIArrow::SetEndPoints(GIPoint start, GIPoint end)
{
    record(*this);
    setAttr("points", routeText({start, end}));
}

GIPoint CGIArrow::GetGlobalSourcePort() const { return portOf(GetArrowSource(), GetSourceEndPoint()); }
GIPoint CGIArrow::GetGlobalTargetPort() const { return portOf(GetArrowTarget(), GetTargetEndPoint()); }

void CGIChart::notifyNewItem(CGIObject* item)
{
    if (!item || item == this) return;
    if (item->GetChart() != this) item->SetItsChart(this);
    // Asked again after SetItsChart: an item that did not get into the chart is not counted.
    if (item->GetChart() == this) ++m_newItems;
}

void CGIChart::Populate()
{
    m_newItems = 0;
    ++m_populations;
}

bool CGIChart::reconnectArrow(CGIArrow* arrow, CGIObject* source, GIPoint start, CGIObject* target, GIPoint end,
                              std::string& message)
{
    if (!arrow || arrow->GetChart() != this) {
        message = "the arrow is not in this chart";
        return false;
    }
    // Both ends are checked before anything is recorded or changed, so a false result leaves the
    // arrow as it was. A null end passes and keeps its present attachment, though the route is
    // still replaced.
    for (CGIObject* item : {source, target})
        if (item && item->GetChart() != this) {
            message = "an end item is not in this chart";
            return false;
        }
    record(*arrow);
    if (source) arrow->SetArrowSource(source);
    if (target) arrow->SetArrowTarget(target);
    arrow->SetEndPoints(start, end);
    message.clear();
    return true;
}

// Works in two passes: first the listed items with their contents, then, if asked, the arrows
// between them. Items of other charts and the chart itself are filtered out at the start.
void CGIChart::moveItems(const CListGIObject& items, int dx, int dy, int flag)
{
    std::unordered_set<const IDObject*> listed;
    for (CGIObject* item : items)
        if (item && item != this && item->GetChart() == this) listed.insert(item);
    // Looks at owners only, not at the item itself, and stops at the chart.
    auto insideListed = [&](const IDObject* o) {
        for (const IDObject* up = o->getOwner(); up && up != this; up = up->getOwner())
            if (listed.count(up)) return true;
        return false;
    };
    std::vector<CGIObject*> moved;
    // If A holds B and both are listed, B is skipped here because shift on A already carries it
    // along; otherwise B would move twice.
    for (CGIObject* item : items)
        if (item && listed.count(item) && !insideListed(item)) {
            // The same item listed twice is shifted once.
            if (std::find(moved.begin(), moved.end(), item) != moved.end()) continue;
            moved.push_back(item);
            if (dx || dy) shift(*item, dx, dy);
        }
    // Only the lowest bit of flag is tested, so 3 acts like 1. A zero move ends here without
    // having recorded anything.
    if (!(flag & 1) || (!dx && !dy)) return;
    auto inMoved = [&](const CGIObject* end) {
        // A loose end counts as not moved, so an arrow attached at one side only stays.
        if (!end) return false;
        if (listed.count(end)) return true;
        return insideListed(end);
    };
    for (CGIObject* o : GetElementList()) {
        auto* arrow = dynamic_cast<CGIArrow*>(o);
        // Arrows that are listed, or lie within a listed item, were shifted in the first pass and
        // must not move again.
        if (!arrow || listed.count(arrow) || insideListed(arrow)) continue;
        // With dx 50, an arrow between two moved boxes shifts its whole route by 50; if just one
        // box moved, its route stays unchanged.
        if (inMoved(arrow->GetArrowSource()) && inMoved(arrow->GetArrowTarget())) shift(*arrow, dx, dy);
    }
}
