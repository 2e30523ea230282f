/*
 * Draws one chart element, a box, a lifeline or an arrow, whose geometry is in chart units while
 * its names and arrow heads are sized in pixels. paint draws the shape, then the selection frame,
 * then the labels. For the parts sized in pixels it maps points through the painter's world
 * transform, resets the painter and draws in device coordinates. placeLabels and paint take a
 * lifeline's head from the same headOnDevice, so the name stays inside the head as drawn.
 * boundingRect reserves margins in chart units for what grows on screen.
 */
#include "platform/geditor/CGEChartItem.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace {

// Below this many pixels of width an item shows no names.
constexpr double kMinLabelledPixels = 24;
// Room for an arrow's name above its line, in chart units.
constexpr double kArrowLabelRoom = 600;

// Pixels between an arrow and the name above it.
constexpr double kArrowNameGap = 2;

const QFont& nameFont()
{
    static const QFont font = [] {
        QFont f;
        f.setPixelSize(CGEChartItem::kNamePixels);
        return f;
    }();
    return font;
}

QFont nameFont(int pixels)
{
    QFont f = nameFont();
    f.setPixelSize(pixels);
    return f;
}

QPen cosmetic(QColor colour, Qt::PenStyle style = Qt::SolidLine)
{
    // Width 0 and the cosmetic flag keep the line one pixel wide at every zoom.
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

CGEChartItem::CGEChartItem(Kind kind, QColor line, QColor fill) : m_kind(kind), m_line(line), m_fill(fill)
{
    setFlag(ItemIsSelectable, true);
}

void CGEChartItem::setLifeline(const QRectF& head, const QLineF& stem)
{
    // Call this before the item enters a scene: unlike setLabelRoom, it does not announce changed
    // bounds. The same holds for setArrow.
    m_rect = head;
    m_stem = stem;
}

void CGEChartItem::setArrow(const QPainterPath& line, const QPainterPath& head)
{
    m_path = line;
    m_head = head;
}

void CGEChartItem::addLabel(const QString& text, QPointF at, Anchor anchor)
{
    // headOnDevice sizes a lifeline's head by the first label kept here, so add the head's name
    // before others.
    if (!text.isEmpty()) m_labels.push_back({text, at, anchor});
}

void CGEChartItem::setLabelRoom(double room, double roomBelow)
{
    // Must come before the rooms change, because boundingRect reads them and the scene still needs
    // the old bounds. Labels added after this call do not get these rooms.
    prepareGeometryChange();
    for (Label& label : m_labels) {
        label.room = room;
        label.roomBelow = std::min(roomBelow, kMaxRoomBelow);
    }
}

// Maps the head to pixels and enlarges it where the name would not fit. The top edge stays in
// place, so extra height goes downwards, while extra width is split between the sides: a head 40
// wide with a name of 72 needs 80 and gains 20 on each side.
QRectF CGEChartItem::headOnDevice(const QTransform& toDevice) const
{
    QRectF head = toDevice.mapRect(m_rect);
    if (m_kind != Kind::Lifeline || m_labels.empty()) return head;
    const QFontMetrics metrics(nameFont());
    const double height = metrics.ascent() + metrics.descent() + 4;
    const double width = metrics.horizontalAdvance(m_labels.front().text) + 8;
    if (head.height() < height) head.setBottom(head.top() + height);
    if (head.width() < width) head.adjust(-(width - head.width()) / 2, 0, (width - head.width()) / 2, 0);
    return head;
}

QPolygonF CGEChartItem::arrowHeadOnDevice(const QTransform& toDevice) const
{
    const int n = m_path.elementCount();
    if (m_kind != Kind::Arrow || n < 2) return {};
    const QPointF tip = toDevice.map(QPointF(m_path.elementAt(n - 1)));
    // On a curve this element is the last control point, so the head follows the curve's direction
    // at its end.
    const QPointF from = toDevice.map(QPointF(m_path.elementAt(n - 2)));
    const double length = std::hypot(tip.x() - from.x(), tip.y() - from.y());
    // Ends that fall on one point give no direction and would divide by zero below; the empty
    // polygon draws nothing.
    if (length <= 0) return {};
    const QPointF along = (tip - from) / length;
    const QPointF across(-along.y(), along.x());
    // Never longer than half the line, so that a short arrow keeps a shaft.
    const double head = std::min(kHeadPixels, length / 2);
    // Shrinks the width by the same ratio as the length, so a short arrow's head keeps its
    // proportions.
    const double half = kHeadHalfWidthPixels * head / kHeadPixels;
    const QPointF back = tip - along * head;
    return QPolygonF({tip, back + across * half, back - across * half});
}

// The shape in chart units, for hit tests and the selection frame; it leaves out the growth that
// headOnDevice adds.
QPainterPath CGEChartItem::outline() const
{
    QPainterPath path;
    switch (m_kind) {
    case Kind::Box: path.addRect(m_rect); break;
    case Kind::Lifeline:
        path.addRect(m_rect);
        path.moveTo(m_stem.p1());
        path.lineTo(m_stem.p2());
        break;
    case Kind::Arrow: path = m_path.united(m_head); break;
    }
    return path;
}

QRectF CGEChartItem::boundingRect() const
{
    switch (m_kind) {
    case Kind::Box: return m_rect.adjusted(-1, -1, 1, 1);
    case Kind::Lifeline:
        // The head grows on screen to hold its name.
        return m_rect.united(QRectF(m_stem.p1(), m_stem.p2()).normalized())
            .adjusted(-kArrowLabelRoom, -1, kArrowLabelRoom, kArrowLabelRoom);
    case Kind::Arrow: break;
    }
    double above = kArrowLabelRoom;
    double below = kArrowLabelRoom;
    // The margins never fall below 600 units. A label with room 900 and roomBelow 0 gives 900
    // above and 600 below.
    for (const Label& label : m_labels) {
        above = std::max(above, label.room);
        below = std::max(below, label.roomBelow);
    }
    return m_path.boundingRect().united(m_head.boundingRect()).adjusted(-kArrowLabelRoom, -above, kArrowLabelRoom, below);
}

QPainterPath CGEChartItem::shape() const
{
    if (m_kind != Kind::Arrow) return outline();
    QPainterPathStroker stroker;
    // Makes a band reaching 100 chart units to either side of the line, so that a thin arrow can
    // be hit without exact aim.
    stroker.setWidth(200);
    return stroker.createStroke(m_path).united(m_head);
}

void CGEChartItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->setPen(cosmetic(m_line));
    switch (m_kind) {
    case Kind::Box:
        painter->setBrush(m_fill);
        painter->drawRect(m_rect);
        for (double y : m_rules) painter->drawLine(QPointF(m_rect.left(), y), QPointF(m_rect.right(), y));
        break;
    case Kind::Lifeline: {
        // The head holds its name whatever the zoom; the stem starts below it.
        const QTransform toDevice = painter->worldTransform();
        const QRectF head = headOnDevice(toDevice);
        const QLineF stem(toDevice.map(m_stem.p1()), toDevice.map(m_stem.p2()));
        painter->save();
        // From here to restore the painter works in device pixels, so only mapped points may be
        // drawn.
        painter->resetTransform();
        painter->setBrush(m_fill);
        painter->drawRect(head);
        painter->setPen(cosmetic(m_line, Qt::DashLine));
        // Zoomed far out, the enlarged head can reach past the stem's end; then no stem is drawn.
        if (stem.p2().y() > head.bottom()) painter->drawLine(QPointF(stem.p1().x(), head.bottom()), stem.p2());
        painter->restore();
        break;
    }
    case Kind::Arrow: {
        painter->setBrush(Qt::NoBrush);
        // Only the line comes from the stored paths. m_head is not painted; it serves the outline,
        // the bounds and the hit shape.
        painter->drawPath(m_path);
        // A filled triangle of a readable size at every zoom.
        const QPolygonF head = arrowHeadOnDevice(painter->worldTransform());
        painter->save();
        painter->resetTransform();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(m_line);
        painter->drawPolygon(head);
        painter->restore();
        break;
    }
    }
    if (option->state & QStyle::State_Selected) {
        painter->setPen(cosmetic(QColor(0, 120, 215), Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(outline().boundingRect());
    }
    paintLabels(painter);
}

// Works out text, box, baseline and font size for each name that fits, in device pixels and
// without drawing. Names that would need a font below kMinNamePixels are left out.
std::vector<CGEChartItem::PlacedLabel> CGEChartItem::placeLabels(const QTransform& toDevice) const
{
    std::vector<PlacedLabel> placed;
    if (m_labels.empty()) return placed;
    // Width plus height lets a vertical arrow, whose width is 0, still count as long enough for a
    // name.
    const double extent = m_kind == Kind::Arrow ? m_path.boundingRect().width() + m_path.boundingRect().height()
                                                : m_rect.width();
    // An extent of 1000 units at scale 0.02 is 20 pixels, so no names; at 0.03 it is 30 and they
    // appear.
    if (extent * toDevice.m11() < kMinLabelledPixels) return placed;
    // Pixels per vertical chart unit; without rotation or shear m12 is 0 and this is the plain
    // vertical scale.
    const double vertical = std::hypot(toDevice.m12(), toDevice.m22());
    const QFontMetrics full(nameFont());
    placed.reserve(m_labels.size());
    const int fullHeight = full.ascent() + full.descent();
    for (const Label& label : m_labels) {
        int pixels = kNamePixels;
        double room = 0;
        Anchor anchor = label.anchor;
        // A label without a positive room has no height limit and keeps the full font size.
        if (label.room > 0) {
            // A pixel stays clear at the far end of the room.
            room = label.room * vertical - (anchor == Anchor::BottomCentre ? kArrowNameGap : 0) - 1;
            const double below = label.roomBelow * vertical - kArrowNameGap - 1;
            // Moves a name under the arrow when it does not fit above at full size and there is
            // more space below. With a full height of 15, 10 pixels above leave 7 and 18 below
            // leave 15, so it moves and keeps its size.
            if (anchor == Anchor::BottomCentre && room < fullHeight && below > room) {
                anchor = Anchor::BelowCentre;
                room = below;
            }
            if (room < fullHeight) pixels = std::min(kNamePixels, int(kNamePixels * room / fullHeight));
        }
        if (pixels < kMinNamePixels) continue;
        QFontMetrics metrics = pixels == kNamePixels ? full : QFontMetrics(nameFont(pixels));
        // Font heights do not scale exactly with the pixel size, so the estimate can still be too
        // tall; step down until it fits or becomes too small.
        while (label.room > 0 && metrics.ascent() + metrics.descent() > room && --pixels >= kMinNamePixels)
            metrics = QFontMetrics(nameFont(pixels));
        if (pixels < kMinNamePixels) continue;
        // The measured width is kept with its font size, so repainting at the same size skips the
        // measuring.
        if (label.width < 0 || label.widthPixels != pixels) {
            label.width = metrics.horizontalAdvance(label.text);
            label.widthPixels = pixels;
        }
        QPointF at = toDevice.map(label.at);
        // A lifeline's name sits in the middle of its head as drawn.
        if (m_kind == Kind::Lifeline && anchor == Anchor::Centre) at.setY(headOnDevice(toDevice).center().y());
        // Turns the anchor into the left end of the baseline, which drawText expects. For Centre
        // with width 40, ascent 12 and descent 4, the point moves 20 left and 4 down, leaving 8
        // pixels of text height on either side of the anchor.
        switch (anchor) {
        case Anchor::TopCentre: at += QPointF(-label.width / 2.0, metrics.ascent()); break;
        case Anchor::Centre: at += QPointF(-label.width / 2.0, (metrics.ascent() - metrics.descent()) / 2.0); break;
        case Anchor::BottomCentre: at += QPointF(-label.width / 2.0, -metrics.descent() - kArrowNameGap); break;
        case Anchor::BelowCentre: at += QPointF(-label.width / 2.0, metrics.ascent() + kArrowNameGap + 1); break;
        case Anchor::TopLeft: at += QPointF(0, metrics.ascent()); break;
        }
        const QRectF box(at.x(), at.y() - metrics.ascent(), label.width, metrics.ascent() + metrics.descent());
        placed.push_back({label.text, box, at, pixels});
    }
    return placed;
}

void CGEChartItem::paintLabels(QPainter* painter) const
{
    const std::vector<PlacedLabel> placed = placeLabels(painter->worldTransform());
    if (placed.empty()) return;
    painter->save();
    // The placed baselines are already in device pixels; the chart's transform would map them
    // twice.
    painter->resetTransform();
    painter->setPen(Qt::black);
    // Starts at 0 so that the first label sets the font; later ones set it only when their size
    // differs.
    int pixels = 0;
    for (const PlacedLabel& label : placed) {
        if (label.pixels != pixels) {
            pixels = label.pixels;
            painter->setFont(pixels == kNamePixels ? nameFont() : nameFont(pixels));
        }
        painter->drawText(label.baseline, label.text);
    }
    painter->restore();
}
