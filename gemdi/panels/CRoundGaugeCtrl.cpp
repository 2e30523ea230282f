/*
 * Paints a dial into an off-screen image and then copies that image out in one step. Rebuild turns
 * the relative properties into pixel radii, tick lines and label places, and OnDraw calls it when
 * the bounds, the zoom or m_geometryValid show the stored result to be stale. Property changes
 * arrive through two callbacks: OnLayoutChanged drops the stored geometry, while OnValueChanged
 * keeps it. ValueAngle maps values to degrees for needle and zones with the span that Rebuild
 * left, so a rebuild has to come first.
 */
#include "gemdi/panels/CRoundGaugeCtrl.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "gemdi/panels/PanelMembers.h"
#include "gemdi/panels/ScaleDrawing.h"
#include "gemdi/panels/ScaleValueFormat.h"
#include "platform/fx/FxSystemColors.h"

namespace {
constexpr double kPi = 3.1415926535;
// Beyond this a dial shows nothing more, but would take long to draw.
constexpr int kMostTicks = 1 << 16;
// The standard trigonometric functions take radians, while the angles of this class are in
// degrees.
double rad(double degrees) { return degrees * kPi / 180.0; }
} // namespace

COleFont CRoundGaugeCtrl::DefaultCaptionFont()
{
    COleFont f(QStringLiteral("Arial"), 12.0, 700);
    f.m_italic = true;
    return f;
}

COleFont CRoundGaugeCtrl::DefaultNumberFont() { return COleFont(QStringLiteral("Ariel"), 8.0, 400); }

CRoundGaugeCtrl::CRoundGaugeCtrl()
    : m_captionFont(std::make_shared<COleFont>()), m_numberFont(std::make_shared<COleFont>()),
      m_backgroundPicture(std::make_shared<COlePicture>())
{
    // a change inside either font repaints with it; the label places stay until the next rebuild
    m_captionFont->SetChangeSink([this] { Refresh(); });
    m_numberFont->SetChangeSink([this] { Refresh(); });
    OnResetState();
}

CRoundGaugeCtrl::~CRoundGaugeCtrl()
{
    // the fonts may outlive the control in the hands of a property grid
    m_captionFont->SetChangeSink({});
    m_numberFont->SetChangeSink({});
}

void CRoundGaugeCtrl::OnResetState()
{
    *m_captionFont = DefaultCaptionFont();
    *m_numberFont = DefaultNumberFont();
    m_relativeCenterX = 0.5f;
    m_relativeCenterY = 0.55f;
    m_startAngle = 225.0f;
    m_endAngle = -45.0f;
    m_numberOfDivisions = 10;
    m_relativeExternalRadius = 1.1f;
    m_internalCircleThickness = 2;
    m_externalCircleThickness = 3;
    m_minimumValue = 0.0f;
    m_maximumValue = 100.0f;
    m_relativeIndexLength = 1.2f;
    m_indexLineThickness = 0;
    m_indexColor = 0xC00000;
    m_value = 0.0f;
    m_relativeIndexBackLength = 0.3f;
    m_relativeTextRadius = 1.1f;
    m_relativeCaptionX = 0.5f;
    m_relativeCaptionY = 0.5f;
    m_relativeEnclosingCircleRadius = 0.98f;
    m_enclosingCircleColor = 0xC0C0C0;
    m_captionColor = 0xFFFFFF;
    m_scaleCircleColor = 0xFFFFFF;
    m_numberColor = 0x404040;
    m_divisionLineThickness = 2;
    m_subdivisionLineThickness = 1;
    m_numberOfSubdivisions = 2;
    m_relativeInternalRadius = 0.35f;
    m_tailAngle = 165.0f;
    m_valueFormatString = QStringLiteral("%.0f");
    m_greenStartValue = 60.0f;
    m_yellowStartValue = 75.0f;
    m_redStartValue = 90.0f;
    m_redColor = 0x0000FF;
    m_yellowColor = 0x00FFFF;
    m_greenColor = 0x00FF00;
    m_stepValue = 1.0f;
    // A new object rather than a cleared one, so whoever still holds the old picture keeps it
    // unchanged.
    m_backgroundPicture = std::make_shared<COlePicture>();
    // The fields were set directly, without OnLayoutChanged, so the stored geometry has to be
    // dropped here.
    m_geometryValid = false;
}

const std::vector<SFxMember>& CRoundGaugeCtrl::GetMembers() const
{
    using C = CRoundGaugeCtrl;
    namespace m = panelmembers;
    // L is for properties that Rebuild may depend on, V for those read afresh at each paint, such
    // as the value, the zone colours and the picture. A property that feeds Rebuild must use L, or
    // the dial keeps its old ticks and labels.
    constexpr auto L = &C::OnLayoutChanged;
    constexpr auto V = &C::OnValueChanged;
    static const std::vector<SFxMember> members = {
        m::Float<C>(1, "RelativeCenterX", &C::m_relativeCenterX, L),
        m::Float<C>(2, "RelativeCenterY", &C::m_relativeCenterY, L),
        m::Float<C>(3, "StartAngle", &C::m_startAngle, L),
        m::Float<C>(4, "EndAngle", &C::m_endAngle, L),
        m::Short<C>(5, "NumberOfDivisions", &C::m_numberOfDivisions, L),
        m::Float<C>(6, "RelativeExternalRadius", &C::m_relativeExternalRadius, L),
        m::Short<C>(7, "InternalCircleThickness", &C::m_internalCircleThickness, L),
        m::Short<C>(8, "ExternalCircleThickness", &C::m_externalCircleThickness, L),
        m::Float<C>(9, "MinimumValue", &C::m_minimumValue, L),
        m::Float<C>(10, "MaximumValue", &C::m_maximumValue, L),
        m::Float<C>(11, "RelativeIndexLength", &C::m_relativeIndexLength, L),
        m::Short<C>(12, "IndexLineThickness", &C::m_indexLineThickness, L),
        m::Color<C>(13, "IndexColor", &C::m_indexColor, L),
        m::Float<C>(14, "Value", &C::m_value, V),
        m::Float<C>(15, "RelativeIndexBackLength", &C::m_relativeIndexBackLength, L),
        m::Float<C>(16, "RelativeTextRadius", &C::m_relativeTextRadius, L),
        m::Float<C>(17, "RelativeCaptionX", &C::m_relativeCaptionX, L),
        m::Float<C>(18, "RelativeCaptionY", &C::m_relativeCaptionY, L),
        m::Float<C>(19, "RelativeEnclosingCircleRadius", &C::m_relativeEnclosingCircleRadius, L),
        m::Color<C>(20, "EnclosingCircleColor", &C::m_enclosingCircleColor, L),
        m::Color<C>(21, "CaptionColor", &C::m_captionColor, L),
        m::Color<C>(22, "ScaleCircleColor", &C::m_scaleCircleColor, L),
        m::Color<C>(23, "NumberColor", &C::m_numberColor, L),
        m::Short<C>(24, "DivisionLineThickness", &C::m_divisionLineThickness, L),
        m::Short<C>(25, "SubdivisionLineThickness", &C::m_subdivisionLineThickness, L),
        m::Short<C>(26, "NumberOfSubdivisions", &C::m_numberOfSubdivisions, L),
        m::Float<C>(27, "RelativeInternalRadius", &C::m_relativeInternalRadius, L),
        m::Float<C>(28, "TailAngle", &C::m_tailAngle, L),
        m::String<C>(29, "ValueFormatString", &C::m_valueFormatString, L),
        m::Float<C>(30, "GreenStartValue", &C::m_greenStartValue, L),
        m::Float<C>(31, "YellowStartValue", &C::m_yellowStartValue, L),
        m::Float<C>(32, "RedStartValue", &C::m_redStartValue, L),
        m::Color<C>(33, "RedColor", &C::m_redColor, V),
        m::Color<C>(34, "YellowColor", &C::m_yellowColor, V),
        m::Color<C>(35, "GreenColor", &C::m_greenColor, V),
        m::Float<C>(36, "StepValue", &C::m_stepValue, V),
        m::Font<C>(37, "CaptionFont", &C::m_captionFont, &C::DefaultCaptionFont, L),
        m::Font<C>(38, "NumberFont", &C::m_numberFont, &C::DefaultNumberFont, L),
        m::Picture<C>(39, "BackgroundPicture", &C::m_backgroundPicture, V),
        StockBackColorMember(),
        m::Color<C>(-513, "ForeColor", &C::m_foreColor, nullptr),
        StockCaptionMember(),
    };
    return members;
}

void CRoundGaugeCtrl::ClampValue()
{
    ClampScaleValue(m_value, m_minimumValue, m_maximumValue);
}

void CRoundGaugeCtrl::OnLayoutChanged()
{
    // Cleared before the refresh, so that the paint it causes rebuilds.
    m_geometryValid = false;
    ClampValue();
    RefreshIfVisible();
}

void CRoundGaugeCtrl::OnValueChanged()
{
    ClampValue();
    RefreshIfVisible();
}

void CRoundGaugeCtrl::StepIt()
{
    const float next = m_value + m_stepValue;
    // Stops at the maximum instead of starting over: 99.5 plus a step of 1 gives 100, and further
    // steps stay there.
    m_value = next > m_maximumValue ? m_maximumValue : next;
    ClampValue();
    RefreshIfVisible();
}

double CRoundGaugeCtrl::ValueAngle(double v) const
{
    // Larger values lie further clockwise, at smaller angles. With the default scale of 0 to 100
    // from 225 degrees over a span of 270, the value 25 gives 225 - 0.25 * 270 = 157.5. Equal
    // minimum and maximum divide by zero; the result is then not finite and the start angle is
    // used instead.
    const double a = m_startAngle - (v - m_minimumValue) / (static_cast<double>(m_maximumValue) - m_minimumValue) * m_geo.span;
    return std::isfinite(a) ? a : m_startAngle;
}

// The framework's paint path: no host preparation before the paint.
void CRoundGaugeCtrl::OnPaint(QPainter* dc) { COleControl::OnPaint(dc); }

void CRoundGaugeCtrl::Rebuild(int W, int H, float z)
{
    ++m_rebuilds;
    SGeometry g;
    g.s = std::min(W, H);
    g.large = std::max(W, H);
    g.cx = TruncOr(W * m_relativeCenterX);
    g.cy = TruncOr(H * m_relativeCenterY);
    g.R = TruncOr(g.s * m_relativeInternalRadius);
    g.rEnc = TruncOr(g.s * m_relativeEnclosingCircleRadius);
    g.rOut = TruncOr(g.R * m_relativeExternalRadius);
    // Subdivision ticks end 60 percent of the way from the inner to the outer circle: radii of 100
    // and 110 give 106.
    g.rSub = TruncOr(0.4 * g.R + 0.6 * g.rOut);
    g.rIdx = TruncOr(g.R * m_relativeIndexLength);
    g.rBack = TruncOr(g.R * m_relativeIndexBackLength);
    g.rText = TruncOr(g.R * m_relativeTextRadius);
    // The sign is dropped, so just the size of the sweep counts: 225 and -45 give 270. Ticks and
    // labels then step downwards from the start angle.
    g.span = std::fabs(m_endAngle - m_startAngle);
    if (!std::isfinite(g.span)) g.span = 0.0f;
    // Stored before the return for a scale without divisions, because OnDraw and ValueAngle need
    // the radii and the span in that case too.
    m_geo = g;
    // Emptied before that return as well, or labels and ticks of an earlier scale would remain.
    m_labelTexts.clear();
    m_labelPlaces.clear();
    m_subTicks.clear();
    m_divTicks.clear();
    const int n = m_numberOfDivisions;
    const int m = m_numberOfSubdivisions;
    if (n <= 0) return;
    // OnDraw draws the labels with a font scaled by the same z * z. The two must agree, or the
    // measured sizes would not fit the drawn text.
    const QFontMetrics metrics(m_numberFont->ToQFont(static_cast<double>(z) * z));
    const double range = static_cast<double>(m_maximumValue) - m_minimumValue;
    float a = m_startAngle;
    // Runs to n inclusive, as ten divisions have eleven labels. By default the angle falls by 27
    // degrees a step.
    for (int i = 0; i <= n; ++i, a -= g.span / n) {
        // Gets the value back from the angle: at 198 degrees, 27 / 270 of a range of 100 gives 10.
        // A span of zero gives no finite number, and the label then shows the minimum.
        const double v = m_minimumValue + (m_startAngle - a) / g.span * range;
        const QString text = FormatScaleValue(m_valueFormatString, std::isfinite(v) ? v : m_minimumValue);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        // Half the diagonal of the text box: 30 by 40 gives 25. With its centre this much further
        // out, the box stays outside the text radius at whatever angle it sits.
        const double d = std::sqrt(static_cast<double>(tw * tw / 4 + th * th / 4));
        // x and y are the top left corner of the label, hence the half width and half height taken
        // off. The sine is subtracted because screen y grows downwards.
        const double x = std::cos(rad(a)) * (g.rText * z + d) + g.cx * z - tw / 2;
        const double y = g.cy * z - std::sin(rad(a)) * (g.rText * z + d) - th / 2;
        m_labelTexts.push_back(text);
        m_labelPlaces.emplace_back(x, y);
    }
    auto tick = [&](float angle, int r0, int r1) {
        const double c = std::cos(rad(angle)), s = std::sin(rad(angle));
        return STick{float(g.cx + r0 * c), float(g.cy - r0 * s), float(g.cx + r1 * c), float(g.cy - r1 * s)};
    };
    // Too many subdivision ticks are left out altogether, not thinned: 300 divisions of 300 make
    // 90000, above the limit of 65536. The division ticks below are still made. The product of two
    // 16-bit counts fits an int.
    if (m > 0 && n * m <= kMostTicks) {
        float sa = m_startAngle;
        for (int j = 0; j <= n * m; ++j, sa -= g.span / n / m) m_subTicks.push_back(tick(sa, g.R, g.rSub));
    }
    float da = m_startAngle;
    for (int i = 0; i <= n; ++i, da -= g.span / n) m_divTicks.push_back(tick(da, g.R, g.rOut));
}

void CRoundGaugeCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    const int W = bounds.width();
    const int H = bounds.height();
    if (W <= 0 || H <= 0) return;
    const float z = GetZoomFactor(nullptr);
    // The whole rectangle is compared, so a change of position rebuilds just as a change of size
    // does.
    if (!m_geometryValid || bounds != m_cachedRect || z != m_cachedZoom) {
        m_cachedRect = bounds;
        m_cachedZoom = z;
        m_geometryValid = true;
        Rebuild(W, H, z);
    }
    const SGeometry& g = m_geo;
    if (m_memory.size() != QSize(W, H)) m_memory = QImage(W, H, QImage::Format_RGB32);
    QImage& memory = m_memory;
    // The image is reused between paints of the same size and still holds the last one, so it is
    // filled completely first.
    memory.fill(FxQColor(TranslateColor(GetBackColor())));
    QPainter p(&memory);
    // the disc, outlined with a black 1-pixel pen
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(FxQColor(TranslateColor(m_enclosingCircleColor)));
    p.drawEllipse(QRect(g.cx - g.rEnc, g.cy - g.rEnc, 2 * g.rEnc, 2 * g.rEnc));
    // Stretched over the whole control and painted after the disc, so an opaque picture hides the
    // disc. Zones, scale, needle and texts follow and stay on top.
    if (m_backgroundPicture && m_backgroundPicture->GetType() != PICTYPE_NONE)
        p.drawImage(QRect(0, 0, W, H), m_backgroundPicture->GetImage());
    p.setBrush(Qt::NoBrush);
    // zones, each from the end of the scale back to its start; none when the range gives no angles
    const double range = static_cast<double>(m_maximumValue) - m_minimumValue;
    if (range != 0.0 && std::isfinite(range)) {
        const struct {
            float start;
            OLE_COLOR colour;
        } zones[] = {{m_greenStartValue, m_greenColor}, {m_yellowStartValue, m_yellowColor}, {m_redStartValue, m_redColor}};
        // A zone that starts at or above the maximum is dropped. All the others run to the end of
        // the scale and so overlap, which makes the order green, yellow, red matter. The default
        // starts of 60, 75 and 90 lie at 63, 22.5 and -18 degrees.
        std::vector<SScaleZone> shown;
        for (const auto& zone : zones)
            if (zone.start < m_maximumValue) shown.push_back({ValueAngle(zone.start), TranslateColor(zone.colour)});
        DrawScaleZones(p, g.cx, g.cy, g.R, g.rOut, m_endAngle, shown);
    }
    const QColor scale = FxQColor(TranslateColor(m_scaleCircleColor));
    // Flat caps end a line at its end points; Qt's default square cap would lengthen a thick tick
    // by half its width at both ends.
    auto pen = [&](int width) { return QPen(scale, width, Qt::SolidLine, Qt::FlatCap); };
    // Zero has to be tested for, because Qt draws a pen of width 0 as a line one pixel wide.
    if (m_internalCircleThickness != 0) {
        p.setPen(pen(m_internalCircleThickness));
        DrawArcDegrees(p, g.cx, g.cy, g.R, m_endAngle, m_startAngle);
    }
    if (m_externalCircleThickness != 0) {
        p.setPen(pen(m_externalCircleThickness));
        DrawArcDegrees(p, g.cx, g.cy, g.rOut, m_endAngle, m_startAngle);
    }
    if (m_numberOfDivisions > 0) {
        auto draw = [&](const std::vector<STick>& ticks, int width) {
            p.setPen(pen(width));
            for (const STick& t : ticks) p.drawLine(TruncOr(t.x0), TruncOr(t.y0), TruncOr(t.x1), TruncOr(t.y1));
        };
        // Subdivision ticks also fall on the division angles, so the division ticks are drawn
        // second and cover them there.
        if (m_subdivisionLineThickness != 0) draw(m_subTicks, m_subdivisionLineThickness);
        if (m_divisionLineThickness != 0) draw(m_divTicks, m_divisionLineThickness);
    }
    // the needle
    const double theta = ValueAngle(m_value);
    auto at = [&](double angle, int r) {
        return QPoint(TruncOr(g.cx + r * std::cos(rad(angle))), TruncOr(g.cy - r * std::sin(rad(angle))));
    };
    const QColor index = FxQColor(TranslateColor(m_indexColor));
    // Here a width of 0, the default, is passed on and gives the needle a one pixel outline.
    p.setPen(QPen(index, m_indexLineThickness));
    p.setBrush(index);
    // The tip lies at the value's angle and the two tail corners lie m_tailAngle to either side of
    // it. For the value 50 on the default scale the tip points to 90 degrees, straight up, and the
    // corners to 255 and -75.
    const QPoint needle[3] = {at(theta, g.rIdx), at(theta + m_tailAngle, g.rBack), at(theta - m_tailAngle, g.rBack)};
    p.drawPolygon(needle, 3);
    p.setBrush(Qt::NoBrush);
    // caption and labels
    p.save();
    // Called between save and restore, so painter state changed here or by the text code does not
    // last.
    if (z != 1.0f) DrawHostBackground(&p);
    const QFont captionFont = m_captionFont->ToQFont(static_cast<double>(z) * z);
    const QFontMetrics cm(captionFont);
    p.setFont(captionFont);
    p.setPen(FxQColor(TranslateColor(m_captionColor)));
    const QString caption = GetText();
    const int tw = cm.horizontalAdvance(caption);
    const int th = cm.height();
    // drawText takes the left end of the baseline, so the ascent is added to the top of the
    // centred text box.
    p.drawText(QPoint(TruncOr(W * m_relativeCaptionX * z - tw / 2), TruncOr(H * m_relativeCaptionY * z - th / 2) + cm.ascent()),
               caption);
    if (m_numberOfDivisions > 0)
        DrawScaleLabels(p, m_numberFont->ToQFont(static_cast<double>(z) * z), FxQColor(TranslateColor(m_numberColor)),
                        m_labelTexts, m_labelPlaces);
    p.restore();
    // The painter is ended before the image it paints on is drawn elsewhere.
    p.end();
    dc.drawImage(bounds.topLeft(), memory);
}
