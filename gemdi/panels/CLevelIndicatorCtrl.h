#pragma once
// The level indicator: a tank (upright or lying cylinder, or square prism) filled with liquid up
// to the current value, with threshold rings, ticks, labels and an optional bevel. No cache: every
// paint draws everything.
#include <QImage>
#include <QString>

#include "gemdi/panels/CGEAXCtrl.h"

class CLevelIndicatorCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CLevelIndicatorCtrl();

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();

    // A rectangle by its edges, right and bottom exclusive.
    struct SEdges {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const SEdges&) const = default;
    };
    struct SFigure {
        int left = 0, top = 0, right = 0, bottom = 0;
        double d = 0;
        SEdges A, B, C, D, E;
    };
    // The tank of a control of W x H at the current values.
    SFigure Figure(int W, int H) const;
    const std::vector<QString>& GetLabels() const { return m_labels; }

    // Properties, in the dispatch order.
    float m_minimumValue = 0.0f;
    float m_maximumValue = 100.0f;
    float m_currentValue = 20.0f;
    OLE_COLOR m_liquidColor = 0xFF8080;
    int16_t m_numberOfDivisions = 5;
    float m_relativeWidth = 0.9f;
    float m_relativeHeight = 0.9f;
    float m_relativeDepth = 0.2f;
    int16_t m_numberOfSubdivisions = 1;
    QString m_formatString = QStringLiteral("%.0f");
    int32_t m_drawTextLabels = 1;
    int32_t m_useColorGradients = 1;
    float m_gradientFactor = 0.7f;
    int32_t m_horizontalLayout = 0;
    float m_shadedAreaRelativeSize = 0.0f;
    float m_threshold2Value = 35.0f;
    int32_t m_enableThreshold1 = 1;
    int32_t m_enableThreshold2 = 1;
    OLE_COLOR m_threshold1Color = 0x000000;
    OLE_COLOR m_threshold2Color = 0x000000;
    int16_t m_threshold1Thickness = 1;
    int16_t m_threshold2Thickness = 1;
    float m_threshold1Value = 75.0f;
    int32_t m_squareShape = 0;

    // Every write: clamps and repaints. A range write clamps the last value written, not the one
    // a narrower range cut, so a stored tank reloads whatever order its values arrive in.
    void OnPropertyChanged();
    void OnCurrentValueWritten();

protected:
    void OnPaint(QPainter* dc) override;
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;

private:
    void Clamp();
    void DrawLiquid(QPainter& p, const SFigure& f) const;
    void DrawRingsAndOutline(QPainter& p, const SFigure& f) const;
    // Ticks and labels need divisions and subdivisions (and not absurdly many).
    bool HasScale() const;
    // Where tick i of `of` lies along the column.
    int ScalePlace(const SFigure& f, int i, int of) const;
    void DrawTicks(QPainter& p, const SFigure& f, int W, int H) const;
    void DrawLabels(QPainter& p, const SFigure& f, int W, int H);

    float m_writtenValue = 20.0f;
    std::vector<QString> m_labels;
    QImage m_memory; // the paint's bitmap, kept for the next paint of the same size
};
