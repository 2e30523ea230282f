/*
 * Turns a chart into graphics items and keeps the lookups between chart items, scene items and
 * model elements. Build empties everything, draws boxes and lifelines, then arrows, which may need
 * the outlines of their ends. Drawing also gathers the lifelines and message names; from these a
 * later step works out how much height each name may take. A last step finds the rectangle to fit
 * when lifelines run on far below the last arrow. The pointers handed out hold until the next
 * Build.
 */
#include "platform/geditor/CGESceneBuilder.h"

#include <QBrush>
#include <QGraphicsScene>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/geditor/CGEChartItem.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/repository/INObject.h"

namespace {

// Chart units are 1/100 mm: texts and rules are inset by 1.5 mm, and an arrow head's sides are 5
// mm long.
constexpr int kPadding = 150;
constexpr double kArrowHead = 500;

// "r,g,b" of a format property, else the fallback.
QColor formatColour(const CGIObject* item, const char* property, QColor fallback)
{
    const std::string text = item->GetFormatProperty(property);
    int r = 0, g = 0, b = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1,2,3" converts three fields, "1,2,3x" four and falls
    // back. Numbers out of range are clamped, so "300,0,-5" gives 255,0,0.
    if (text.empty() || std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) != 3) return fallback;
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// The item's own name, else the name of the element it shows.
std::string shownName(const CGIObject* item)
{
    std::string name = item->getName();
    if (name.empty())
        if (const auto* named = dynamic_cast<const INObject*>(item->GetModelObject())) name = named->getName();
    return name;
}

std::optional<GIRect> rectOf(const CGIObject* item)
{
    if (const auto* box = dynamic_cast<const CGIBox*>(item)) return box->getRectangle();
    if (dynamic_cast<const CGIMscColumn*>(item))
        if (const std::string* text = item->findAttr("position")) return GIRect::parse(*text);
    return std::nullopt;
}

QRectF toQt(const GIRect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

} // namespace

void CGESceneBuilder::Build(QGraphicsScene& scene, const CGIChart* chart)
{
    // Clearing the scene deletes its items, so the maps and lists pointing to them are emptied
    // with it.
    scene.clear();
    m_drawn.clear();
    m_byScene.clear();
    m_byElement.clear();
    m_lifelines.clear();
    m_messageNames.clear();
    m_fit = QRectF();
    if (!chart) return;
    int order = 0;
    const std::vector<CGIObject*> items = chart->GetElementList();
    m_drawn.reserve(items.size());
    m_byScene.reserve(items.size());
    // Boxes and lifelines first, so that arrows can end at them.
    for (const CGIObject* item : items)
        if (!dynamic_cast<const CGIArrow*>(item)) DrawItem(scene, item, order++);
    // The order count runs on, so arrows rank after the boxes and lifelines.
    for (const CGIObject* item : items)
        if (dynamic_cast<const CGIArrow*>(item)) DrawItem(scene, item, order++);
    // Needs the heads and ends of the lifelines, so it waits until both passes are done.
    GiveMessageNamesRoom();
    ComputeFitRect();
    std::sort(m_lifelines.begin(), m_lifelines.end(), [](const Lifeline& a, const Lifeline& b) { return a.x < b.x; });
    for (auto& [element, list] : m_byElement)
        std::sort(list.begin(), list.end(), [this](const CGIObject* a, const CGIObject* b) {
            return m_drawn.at(a).order < m_drawn.at(b).order;
        });
}

void CGESceneBuilder::DrawItem(QGraphicsScene& scene, const CGIObject* item, int order)
{
    // A chart listed among the elements is not drawn as an item of its own.
    if (dynamic_cast<const CGIChart*>(item)) return;
    const QColor line = formatColour(item, "LineColor", Qt::black);
    const QColor fill = formatColour(item, "FillColor", QColor(255, 255, 240));
    const QString name = QString::fromStdString(shownName(item));
    CGEChartItem* shape = nullptr;
    if (const auto* arrow = dynamic_cast<const CGIArrow*>(item)) {
        std::vector<QPointF> points;
        if (const std::string* text = item->findAttr("points"))
            if (auto parsed = parseGIPoints(*text))
                for (const GIPoint& p : *parsed) points.emplace_back(p.x, p.y);
        // Without a usable point list the arrow runs straight between the centres of its ends. If
        // an end has not been drawn, the arrow is left out, and so are its lookups.
        if (points.size() < 2) {
            const Drawn* source = Find(arrow->GetArrowSource());
            const Drawn* target = Find(arrow->GetArrowTarget());
            if (!source || !target) return;
            points = {source->outline.boundingRect().center(), target->outline.boundingRect().center()};
        }
        QPainterPath path(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
        // The head at the last point.
        const QPointF tip = points.back();
        const QPointF from = points[points.size() - 2];
        // For two equal last points atan2 gives 0, and the head points right.
        const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
        QPainterPath head(tip);
        // The two sides run back from the tip, 0.4 radians either side of the line. For a line
        // going right to (1000, 0) the corners are near (539, 195) and (539, -195).
        head.lineTo(tip - QPointF(std::cos(angle - 0.4) * kArrowHead, std::sin(angle - 0.4) * kArrowHead));
        head.lineTo(tip - QPointF(std::cos(angle + 0.4) * kArrowHead, std::sin(angle + 0.4) * kArrowHead));
        head.closeSubpath();
        shape = new CGEChartItem(CGEChartItem::Kind::Arrow, line, fill);
        shape->setArrow(path, head);
        // The middle of one segment: of four points the second and third are taken, of three the
        // first and second.
        const QPointF middle = (points[points.size() / 2 - 1] + points[points.size() / 2]) / 2;
        shape->addLabel(name, middle, CGEChartItem::Anchor::BottomCentre);
        if (!name.isEmpty() && dynamic_cast<const CGIMscMessage*>(item)) {
            const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                           [](QPointF a, QPointF b) { return a.x() < b.x(); });
            // Notes the name's height and the arrow's full horizontal extent for
            // GiveMessageNamesRoom; unnamed messages need no room.
            m_messageNames.push_back({shape, middle.y(), left->x(), right->x()});
        }
        // Above the boxes and lifelines, which get 1.
        shape->setZValue(2);
    } else if (auto rect = rectOf(item)) {
        const QRectF r = toQt(*rect);
        if (dynamic_cast<const CGIMscColumn*>(item)) {
            // A lifeline shorter than the usual head is all head, and its stem has no length.
            const QRectF headRect(r.left(), r.top(), r.width(), std::min<double>(kHeadHeight, r.height()));
            const double x = r.center().x();
            shape = new CGEChartItem(CGEChartItem::Kind::Lifeline, line, fill);
            shape->setLifeline(headRect, QLineF(x, headRect.bottom(), x, r.bottom()));
            shape->addLabel(name, QPointF(x, headRect.center().y()), CGEChartItem::Anchor::Centre);
            m_lifelines.push_back({x, r.left(), r.right(), name.toStdString(), headRect.bottom(), r.bottom()});
        } else {
            shape = new CGEChartItem(CGEChartItem::Kind::Box, line, fill);
            shape->setBox(r);
            // y runs down the box as name, rules and compartment names are added. A nameless box
            // has its first rule 150 below the top; a name pushes it down by one line height.
            double y = r.top() + kPadding;
            if (!name.isEmpty()) {
                shape->addLabel(name, QPointF(r.center().x(), y), CGEChartItem::Anchor::TopCentre);
                y += kLineHeight;
            }
            if (const auto* withParts = dynamic_cast<const CGIBox*>(item))
                for (const CGICompartment* part : withParts->GetCompartments()) {
                    // Compartments that would start at or below the bottom edge are left out.
                    if (y >= r.bottom()) break;
                    shape->addRule(y);
                    y += kPadding;
                    const QString partName = QString::fromStdString(part->GetName());
                    // An unnamed compartment still has its rule and takes just the padding.
                    if (partName.isEmpty()) continue;
                    shape->addLabel(partName, QPointF(r.left() + kPadding, y), CGEChartItem::Anchor::TopLeft);
                    y += kLineHeight;
                }
        }
        shape->setZValue(1);
    } else {
        return;   // nothing to draw: no geometry
    }
    // The scene owns the shape from here on.
    scene.addItem(shape);
    Drawn drawn;
    drawn.order = order;
    drawn.item = shape;
    // Kept so that arrows drawn later, and ComputeFitRect, can use it without asking the shape
    // again.
    drawn.outline = shape->outline();
    m_byScene[shape] = item;
    if (const IDObject* element = item->GetModelObject()) m_byElement[element].push_back(item);
    m_drawn.emplace(item, std::move(drawn));
}

void CGESceneBuilder::GiveMessageNamesRoom()
{
    // Sorted from top to bottom, so the upward search below can stop at its first hit.
    std::sort(m_messageNames.begin(), m_messageNames.end(),
              [](const MessageName& a, const MessageName& b) { return a.y < b.y; });
    // Extents that merely touch do not overlap: a message from 100 to 500 does not span a lifeline
    // from 500 to 900.
    auto spans = [](const MessageName& m, double left, double right) { return left < m.right && m.left < right; };
    for (std::size_t i = 0; i < m_messageNames.size(); ++i) {
        const MessageName& name = m_messageNames[i];
        std::optional<double> above;
        // The room above ends at the lowest lifeline head the message crosses, unless another
        // message lies nearer.
        for (const Lifeline& l : m_lifelines)
            if (l.headBottom <= name.y && spans(name, l.left, l.right)) above = std::max(above.value_or(l.headBottom), l.headBottom);
        // Going upwards, the first overlapping message is the nearest one. Messages at the same
        // height are passed over, as they would leave no room.
        for (std::size_t j = i; j-- > 0;) {
            const MessageName& other = m_messageNames[j];
            if (other.y < name.y && spans(name, other.left, other.right)) {
                above = std::max(above.value_or(other.y), other.y);
                break;
            }
        }
        // With another overlapping message further down, the space below the line is left to that
        // message's name.
        bool lastOfSpan = true;
        for (std::size_t j = i + 1; j < m_messageNames.size() && lastOfSpan; ++j) {
            const MessageName& other = m_messageNames[j];
            if (other.y > name.y && spans(name, other.left, other.right)) lastOfSpan = false;
        }
        double below = 0;
        if (lastOfSpan) {
            // Limited by the cap and by the end of each lifeline crossed: for a message at 5000, a
            // lifeline ending at 6200 leaves 1200, one ending at 9000 the full 3000.
            below = CGEChartItem::kMaxRoomBelow;
            for (const Lifeline& l : m_lifelines)
                if (spans(name, l.left, l.right) && l.bottom > name.y) below = std::min(below, l.bottom - name.y);
        }
        // A message at 2000 under a head ending at 1200 and a message at 1700 gets 300. With
        // nothing above it, the name keeps its unlimited size.
        if (above) name.shape->setLabelRoom(std::max(name.y - *above, 1.0), below);   // 0 would mean no limit
    }
    // The entries point to shapes of this scene and are of no use to the next Build.
    m_messageNames.clear();
}

void CGESceneBuilder::ComputeFitRect()
{
    // A value below any real coordinate, marking that no arrow has been found.
    double lastArrow = -1e300;
    for (const auto& [item, drawn] : m_drawn)
        if (dynamic_cast<const CGIArrow*>(item)) lastArrow = std::max(lastArrow, drawn.outline.boundingRect().bottom());
    const bool withArrows = lastArrow > -1e300;
    bool clipped = false;
    for (const auto& [item, drawn] : m_drawn) {
        QRectF r = drawn.outline.boundingRect();
        if (withArrows && dynamic_cast<const CGIMscColumn*>(item)) {
            // Cuts the lifeline one head height below the lowest arrow. The outer max keeps a
            // lifeline that starts below that point from getting a negative height.
            const double bottom = std::max(r.top(), std::min(r.bottom(), lastArrow + kHeadHeight));
            clipped = clipped || bottom < r.bottom();
            r.setBottom(bottom);
        }
        // A null rectangle means nothing has been gathered yet, so the first outline replaces it.
        m_fit = m_fit.isNull() ? r : m_fit.united(r);
    }
    // The rectangle stays null unless a lifeline was shortened, since it would otherwise just be
    // the extent of everything drawn.
    if (!clipped) m_fit = QRectF();
}

const CGESceneBuilder::Drawn* CGESceneBuilder::Find(const CGIObject* item) const
{
    auto it = m_drawn.find(item);
    return it == m_drawn.end() ? nullptr : &it->second;
}

const std::vector<const CGIObject*>& CGESceneBuilder::ItemsShowing(const IDObject* element) const
{
    // A shared empty list, so that a reference can be returned for elements without items.
    static const std::vector<const CGIObject*> none;
    auto it = m_byElement.find(element);
    return it == m_byElement.end() ? none : it->second;
}

const CGIObject* CGESceneBuilder::ItemOf(const QGraphicsItem* sceneItem) const
{
    auto it = m_byScene.find(sceneItem);
    // Null for a scene item that this builder did not draw.
    return it == m_byScene.end() ? nullptr : it->second;
}
