#pragma once
// The round gauge: a dial with a clockwise scale from StartAngle, green, yellow and red zones, a
// triangular needle, labels, a caption and an optional background picture. Display only.
#include <memory>

#include <QImage>
#include <QString>

#include "gemdi/panels/CGEAXCtrl.h"
#include "platform/fx/COlePicture.h"

class CRoundGaugeCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CRoundGaugeCtrl();
    ~CRoundGaugeCtrl() override;

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();
    void StepIt();

    struct SGeometry {
        int s = 0, large = 0, cx = 0, cy = 0, R = 0, rEnc = 0, rOut = 0, rSub = 0, rIdx = 0, rBack = 0, rText = 0;
        float span = 0.0f;
    };
    const SGeometry& GetGeometry() const { return m_geo; }
    const std::vector<QString>& GetLabels() const { return m_labelTexts; }
    int Rebuilds() const { return m_rebuilds; }
    // The angle of a value in degrees; StartAngle when the range gives none.
    double ValueAngle(double v) const;

    static COleFont DefaultCaptionFont();
    static COleFont DefaultNumberFont();

    // Properties, in the dispatch order.
    float m_relativeCenterX = 0.5f;
    float m_relativeCenterY = 0.55f;
    float m_startAngle = 225.0f;
    float m_endAngle = -45.0f;
    int16_t m_numberOfDivisions = 10;
    float m_relativeExternalRadius = 1.1f;
    int16_t m_internalCircleThickness = 2;
    int16_t m_externalCircleThickness = 3;
    float m_minimumValue = 0.0f;
    float m_maximumValue = 100.0f;
    float m_relativeIndexLength = 1.2f;
    int16_t m_indexLineThickness = 0;
    OLE_COLOR m_indexColor = 0xC00000;
    float m_value = 0.0f;
    float m_relativeIndexBackLength = 0.3f;
    float m_relativeTextRadius = 1.1f;
    float m_relativeCaptionX = 0.5f;
    float m_relativeCaptionY = 0.5f;
    float m_relativeEnclosingCircleRadius = 0.98f;
    OLE_COLOR m_enclosingCircleColor = 0xC0C0C0;
    OLE_COLOR m_captionColor = 0xFFFFFF;
    OLE_COLOR m_scaleCircleColor = 0xFFFFFF;
    OLE_COLOR m_numberColor = 0x404040;
    int16_t m_divisionLineThickness = 2;
    int16_t m_subdivisionLineThickness = 1;
    int16_t m_numberOfSubdivisions = 2;
    float m_relativeInternalRadius = 0.35f;
    float m_tailAngle = 165.0f;
    QString m_valueFormatString = QStringLiteral("%.0f");
    float m_greenStartValue = 60.0f;
    float m_yellowStartValue = 75.0f;
    float m_redStartValue = 90.0f;
    OLE_COLOR m_redColor = 0x0000FF;
    OLE_COLOR m_yellowColor = 0x00FFFF;
    OLE_COLOR m_greenColor = 0x00FF00;
    float m_stepValue = 1.0f;
    std::shared_ptr<COleFont> m_captionFont;
    std::shared_ptr<COleFont> m_numberFont;
    std::shared_ptr<COlePicture> m_backgroundPicture;
    OLE_COLOR m_foreColor = 0x80000012; // the system's button text

    void OnLayoutChanged();
    void OnValueChanged();

protected:
    void OnPaint(QPainter* dc) override;
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;

private:
    void ClampValue();
    void Rebuild(int W, int H, float z);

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
    int m_rebuilds = 0;
    QImage m_memory; // the paint's bitmap, kept for the next paint of the same size
};
