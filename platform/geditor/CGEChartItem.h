#pragma once
// One drawn graphic item: a box with its name and compartments, a lifeline with its head, or an
// arrow with its head and name. It paints itself; names keep their pixel size at every zoom and
// are left out while the item is too small on screen to hold them. A name given a room (the
// height it may take in the chart) shrinks with the zoom to stay inside it, and is left out when
// that would make it smaller than kMinNamePixels.
#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

class CGEChartItem : public QGraphicsItem {
public:
    enum class Kind { Box, Lifeline, Arrow };
    // BelowCentre: under an arrow's line (chosen when placing, never given).
    enum class Anchor { TopCentre, Centre, BottomCentre, BelowCentre, TopLeft };
    static constexpr int Type = UserType + 2;
    // The pixel size of names, and the smallest a name shrinks to before it is left out.
    static constexpr int kNamePixels = 12;
    static constexpr int kMinNamePixels = 8;

    // Box and lifeline: the rectangle (a lifeline's head is its top part); arrow: the line's path.
    CGEChartItem(Kind kind, QColor line, QColor fill);

    void setBox(const QRectF& rect) { m_rect = rect; }
    void setLifeline(const QRectF& head, const QLineF& stem);
    void setArrow(const QPainterPath& line, const QPainterPath& head);
    void addRule(double y) { m_rules.push_back(y); }
    void addLabel(const QString& text, QPointF at, Anchor anchor);
    // The height in chart units every name of the item may take from its anchor (0, at first: no
    // limit). An arrow's name takes its room above the line; given a room below too, it goes under
    // the line when the room above cannot hold it at full size and the room below can hold more.
    void setLabelRoom(double room, double roomBelow = 0);
    // The most room below an arrow's line a name takes, in chart units.
    static constexpr double kMaxRoomBelow = 3000;
    // An arrow's filled head and a lifeline's head box at their smallest, in device pixels.
    static constexpr double kHeadPixels = 10;
    static constexpr double kHeadHalfWidthPixels = 4;
    // A lifeline's head box in device pixels with the transform: its chart rectangle, grown to
    // hold its name with a margin.
    QRectF headOnDevice(const QTransform& toDevice) const;
    // An arrow's head in device pixels: a filled triangle with its tip at the line's end.
    QPolygonF arrowHeadOnDevice(const QTransform& toDevice) const;
    // The item's outline in scene coordinates (for its mark).
    QPainterPath outline() const;
    // Where the names are drawn with the given scene-to-device transform: their text boxes in
    // device pixels and pixel sizes, in the order added; names left out are not listed.
    struct PlacedLabel {
        QString text;
        QRectF box;          // ascent to descent, advance wide
        QPointF baseline;    // where the text starts
        int pixels = 0;
    };
    std::vector<PlacedLabel> placeLabels(const QTransform& toDevice) const;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Label {
        QString text;
        QPointF at;
        Anchor anchor;
        double room = 0;
        double roomBelow = 0;
        mutable int width = -1;       // in pixels at widthPixels, measured on first use
        mutable int widthPixels = 0;
    };
    void paintLabels(QPainter* painter) const;

    Kind m_kind;
    QColor m_line;
    QColor m_fill;
    QRectF m_rect;
    QLineF m_stem;
    QPainterPath m_path;
    QPainterPath m_head;
    std::vector<double> m_rules;
    std::vector<Label> m_labels;
};
