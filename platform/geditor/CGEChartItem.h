#pragma once
// One drawn graphic item: a box with its name and compartments, a lifeline with its head, or an
// arrow with its head and name. It paints itself; names keep their pixel size at every zoom and
// are left out while the item is too small on screen to hold them.
#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QString>
#include <vector>

class CGEChartItem : public QGraphicsItem {
public:
    enum class Kind { Box, Lifeline, Arrow };
    enum class Anchor { TopCentre, Centre, BottomCentre, TopLeft };
    static constexpr int Type = UserType + 2;
    // The pixel size of names.
    static constexpr int kNamePixels = 12;

    // Box and lifeline: the rectangle (a lifeline's head is its top part); arrow: the line's path.
    CGEChartItem(Kind kind, QColor line, QColor fill);

    void setBox(const QRectF& rect) { m_rect = rect; }
    void setLifeline(const QRectF& head, const QLineF& stem);
    void setArrow(const QPainterPath& line, const QPainterPath& head);
    void addRule(double y) { m_rules.push_back(y); }
    void addLabel(const QString& text, QPointF at, Anchor anchor);
    // The item's outline in scene coordinates (for its mark).
    QPainterPath outline() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Label {
        QString text;
        QPointF at;
        Anchor anchor;
        mutable int width = -1;   // in pixels, measured on first paint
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
