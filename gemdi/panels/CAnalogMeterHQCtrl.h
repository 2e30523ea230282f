#pragma once
// The analog meter: a flat arc of a large circle centred far below the control, a needle pivoting
// about that centre and vanishing under the bottom cover, zones, outline, ticks, labels, a bevel.
#include <memory>

#include <QImage>
#include <QString>

#include "gemdi/panels/CGEAXCtrl.h"
#include "platform/fx/COlePicture.h"

class CAnalogMeterHQCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CAnalogMeterHQCtrl();
    ~CAnalogMeterHQCtrl() override;

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();
    void StepIt();

    struct SGeometry {
        int s = 0, large = 0, cx = 0, cy = 0, coverTop = 0;
        float span = 0.0f;
        float rs = 0, r0 = 0, r1 = 0, r2 = 0, rText = 0, rIdx = 0;
    };
    const SGeometry& GetGeometry() const { return m_geo; }
    const std::vector<QString>& GetLabels() const { return m_labelTexts; }
    // The needle's angle for a value (radians): the left end below the minimum or without a range,
    // the right end above the maximum.
    double NeedleAngle(double v) const;
    // The needle as drawn at the last paint; false when none was drawn.
    bool NeedleLine(QPoint& base, QPoint& tip) const;

    static COleFont DefaultScaleFont();
    static COleFont DefaultCoverFont();

    // Properties, in the dispatch order.
    double m_shadedAreaRelativeSize = 0.0;
    double m_scaledCircleRelativeDiameter = 1.75;
    double m_scaledCircleRelativeShifting = 0.3;
    double m_visibleScaleRelativeSize = 1.2;
    double m_scaleRelativeWidth = 0.1;
    int16_t m_scaleThickLineWidth = 2;
    int16_t m_scaleThinLineWidth = 1;
    OLE_COLOR m_scaleColor = 0x000000;
    int16_t m_numberOfDivisions = 5;
    double m_minimumValue = 0.0;
    double m_maximumValue = 100.0;
    double m_stepValue = 1.0;
    double m_value = 0.0;
    int16_t m_indexThickness = 2;
    OLE_COLOR m_indexColor = 0x00FFFF;
    QString m_valueFormatString = QStringLiteral("%.0f");
    double m_bottomCoverRelativeHeight = 0.2;
    OLE_COLOR m_bottomCoverColor = 0x404040;
    OLE_COLOR m_bottomCoverTextColor = 0xFFFFFF;
    OLE_COLOR m_instrumentBackGroundColor = 0xC0C0C0;
    double m_relativeIndexLength = 1.1;
    double m_relativeTextRadius = 0.9;
    int16_t m_numberOfSubdivisions = 1;
    double m_greenStartValue = 60.0;
    double m_yellowStartValue = 75.0;
    double m_redStartValue = 90.0;
    OLE_COLOR m_greenColor = 0x00FF00;
    OLE_COLOR m_yellowColor = 0x00FFFF;
    OLE_COLOR m_redColor = 0x0000FF;
    std::shared_ptr<COleFont> m_smallScaleFont;
    std::shared_ptr<COleFont> m_bottomCoverLabelFont;
    std::shared_ptr<COlePicture> m_backgroundImage;

    void OnLayoutChanged();
    void OnValueChanged();
    void OnFontChanged();

protected:
    void OnPaint(QPainter* dc) override;
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;

private:
    void ClampValue();
    void Rebuild(int W, int H, float z);
    double LeftEnd() const;
    double RightEnd() const;

    struct STick {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    QRect m_cachedRect{QPoint(-1, -1), QPoint(-1, -1)};
    float m_cachedZoom = 1.0f;
    bool m_geometryValid = false;
    SGeometry m_geo;
    std::vector<QString> m_labelTexts;
    std::vector<QPointF> m_labelPlaces;
    std::vector<STick> m_subTicks;
    std::vector<STick> m_divTicks;
    bool m_needleDrawn = false;
    QPoint m_needleBase, m_needleTip;
    QImage m_memory; // the paint's bitmap, kept for the next paint of the same size
};
