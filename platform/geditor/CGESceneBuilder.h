#pragma once
// Draws a chart's items into a scene: boxes with their names and compartments, lifelines with
// their heads, arrows with their heads and names. Keeps the scene item and outline of every drawn
// graphic item and the items that show each model element.
#include <QPainterPath>
#include <string>
#include <unordered_map>
#include <vector>

class CGEChartItem;
class CGIChart;
class CGIObject;
class IDObject;
class QGraphicsItem;
class QGraphicsScene;

class CGESceneBuilder {
public:
    struct Drawn {
        QGraphicsItem* item = nullptr;   // the selectable shape
        QPainterPath outline;            // in scene coordinates, for the mark
        int order = 0;                   // position in the chart
    };

    // Clears the scene and draws the chart into it.
    void Build(QGraphicsScene& scene, const CGIChart* chart);
    const Drawn* Find(const CGIObject* item) const;
    // The drawn items that show the element, in chart order.
    const std::vector<const CGIObject*>& ItemsShowing(const IDObject* element) const;
    const CGIObject* ItemOf(const QGraphicsItem* sceneItem) const;
    // The lifelines of a sequence chart with their scene x (centre) and name, left to right.
    struct Lifeline {
        double x = 0;
        double left = 0;
        double right = 0;
        std::string name;
        double headBottom = 0;
        double bottom = 0;
    };
    const std::vector<Lifeline>& Lifelines() const { return m_lifelines; }
    // What a first look should show when it is less than the whole chart: every drawn item, the
    // lifelines only down a little below the last message; empty when the whole chart is.
    QRectF FitRect() const { return m_fit; }

    // A line of names in a box takes this much of the chart.
    static constexpr int kLineHeight = 500;
    // Height of a lifeline's head box.
    static constexpr int kHeadHeight = 1600;

private:
    // A message's name and the span of its line, in chart units.
    struct MessageName {
        CGEChartItem* shape = nullptr;
        double y = 0;
        double left = 0;
        double right = 0;
    };
    void DrawItem(QGraphicsScene& scene, const CGIObject* item, int order);
    // Each message's name gets the room up to the nearest message line or lifeline head above it
    // that its line spans, so that names stay clear of one another; the last message of its span
    // also gets the room below it.
    void GiveMessageNamesRoom();
    void ComputeFitRect();

    std::unordered_map<const CGIObject*, Drawn> m_drawn;
    std::unordered_map<const QGraphicsItem*, const CGIObject*> m_byScene;
    std::unordered_map<const IDObject*, std::vector<const CGIObject*>> m_byElement;
    std::vector<Lifeline> m_lifelines;
    std::vector<MessageName> m_messageNames;
    QRectF m_fit;
};
