#pragma once
// The knob (a shaded bubble with an angular scale and a dot) and the slider (a track with a linear
// scale and a thumb). Both share the properties, the cached background and the drag.
#include <QImage>
#include <QString>

#include "gemdi/panels/CGEAXCtrl.h"

uint32_t DarkenColor(uint32_t rgb, float factor);
uint32_t LightenColor(uint32_t rgb, float factor);

class CBubbleKnobCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    explicit CBubbleKnobCtrl(bool slider = false);

    const std::vector<SFxMember>& GetMembers() const override;

    bool IsSlider() const { return m_slider; }
    bool FiresOnChangedValue() const override { return true; }

    // Resets every property to the defaults of the form.
    void OnResetState();

    // Geometry of the last rebuild, zero before the first paint.
    struct SGeometry {
        int R = 0, cx = 0, cy = 0, rIn = 0, rOut = 0, rText = 0, rSub = 0, rDot = 0, rDotPos = 0;
        float span = 0.0f;
        int trackLength = 0, trackLeft = 0;
    };
    const SGeometry& GetGeometry() const { return m_geo; }
    // Where the indicator is drawn: the dot's centre or the thumb's column (x, and cy for y).
    QPoint IndicatorCentre() const;
    float GetNotificationThreshold() const { return m_notificationThreshold; }
    int BackgroundRebuilds() const { return m_rebuilds; }

    // Properties, in the dispatch order.
    int16_t m_numberOfDivisions = 10;
    int16_t m_numberOfSubdivisions = 1;
    float m_minimumValue = 0.0f;
    float m_maximumValue = 100.0f;
    float m_relativeExternalRadius = 1.1f;
    float m_relativeInternalRadius = 1.0f;
    float m_relativeTextRadius = 0.98f;
    float m_startAngle = 225.0f;
    float m_endAngle = -45.0f;
    float m_relativeBubbleRadius = 0.6f;
    float m_value = 0.0f;
    int16_t m_divisionLineThickness = 2;
    int16_t m_subdivisionLineThickness = 1;
    QString m_valueFormatString = QStringLiteral("%.0f");
    float m_relativeDotRadius = 0.11f;
    float m_relativeDotPositionRadius = 0.75f;
    float m_gradientFactor = 0.7f;
    OLE_COLOR m_dotColor = 0xFF0000;
    OLE_COLOR m_lineColor = 0x404040;
    OLE_COLOR m_textColor = 0x404040;
    OLE_COLOR m_backGroundColor = 0xC0C0C0;

    // Change notifications of the members.
    void OnLayoutChanged();
    void OnValueChanged();

protected:
    void OnPaint(QPainter* dc) override;
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;
    void OnMouseMove(unsigned flags, QPoint point) override;

private:
    void ClampValue();
    void InvalidateBackground();
    void RebuildBackground(int W, int H, float z);
    void DrawTicksAndLabels(QPainter& p, float z);
    void DrawKnobIndicator(QImage& image) const;
    void DrawSliderIndicator(QImage& image) const;

    struct SLabel {
        QString text;
        float x = 0, y = 0;
    };
    struct STick {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    bool m_slider = false;
    QRect m_cachedRect{QPoint(-1, -1), QPoint(-1, -1)};
    float m_cachedZoom = 1.0f;
    QImage m_background;
    bool m_backgroundValid = false;
    SGeometry m_geo;
    std::vector<SLabel> m_labels;
    std::vector<STick> m_subTicks;
    std::vector<STick> m_divTicks;
    float m_lastNotifiedValue = 0.0f;
    float m_notificationThreshold = 1.0f;
    int m_rebuilds = 0;
};
