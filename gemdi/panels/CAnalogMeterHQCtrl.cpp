/*
 * Paints a needle meter: an arc scale with ticks, labels and coloured zones, a cover strip along
 * the bottom and a needle, composed in an image and copied to the target at the end. A layout
 * change only marks the geometry stale; the next OnDraw calls Rebuild, as it also does when the
 * bounds or the zoom differ from the cached ones. Value and colour changes just clamp and repaint.
 * Angles are in radians, counter-clockwise from the right, so the scale runs from the larger
 * LeftEnd at the minimum down to RightEnd at the maximum.
 */
#include "gemdi/panels/CAnalogMeterHQCtrl.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "gemdi/panels/PanelMembers.h"
#include "gemdi/panels/ScaleDrawing.h"
#include "gemdi/panels/ScaleValueFormat.h"
#include "platform/fx/FxSystemColors.h"

namespace {
constexpr double kPi = 3.1415926535;
// Upper limit for the subdivision ticks, so that large counts can't fill memory or stall a paint.
constexpr int kMostTicks = 1 << 16;
double degrees(double radians) { return radians * 180.0 / kPi; }
} // namespace

COleFont CAnalogMeterHQCtrl::DefaultScaleFont() { return COleFont(QStringLiteral("Ariel"), 8.0, 400); }
COleFont CAnalogMeterHQCtrl::DefaultCoverFont() { return COleFont(QStringLiteral("Ariel"), 12.0, 700); }

CAnalogMeterHQCtrl::CAnalogMeterHQCtrl()
    : m_smallScaleFont(std::make_shared<COleFont>()), m_bottomCoverLabelFont(std::make_shared<COleFont>()),
      m_backgroundImage(std::make_shared<COlePicture>())
{
    // The sinks capture this. Through them a change made directly on the shared font object, past
    // the control's own members, still leads to a repaint.
    m_smallScaleFont->SetChangeSink([this] { Refresh(); });
    m_bottomCoverLabelFont->SetChangeSink([this] { Refresh(); });
    OnResetState();
}

CAnalogMeterHQCtrl::~CAnalogMeterHQCtrl()
{
    // the fonts may outlive the control in the hands of a property grid
    m_smallScaleFont->SetChangeSink({});
    m_bottomCoverLabelFont->SetChangeSink({});
}

void CAnalogMeterHQCtrl::OnResetState()
{
    m_shadedAreaRelativeSize = 0.0;
    m_scaledCircleRelativeDiameter = 1.75;
    m_scaledCircleRelativeShifting = 0.3;
    m_visibleScaleRelativeSize = 1.2;
    m_scaleRelativeWidth = 0.1;
    m_scaleThickLineWidth = 2;
    m_scaleThinLineWidth = 1;
    m_scaleColor = 0x000000;
    m_numberOfDivisions = 5;
    m_minimumValue = 0.0;
    m_maximumValue = 100.0;
    m_stepValue = 1.0;
    m_value = 0.0;
    m_indexThickness = 2;
    // Colours are OLE values in 0x00BBGGRR order, so this is yellow and 0x0000FF below is red.
    m_indexColor = 0x00FFFF;
    m_valueFormatString = QStringLiteral("%.0f");
    m_bottomCoverRelativeHeight = 0.2;
    m_bottomCoverColor = 0x404040;
    m_bottomCoverTextColor = 0xFFFFFF;
    m_instrumentBackGroundColor = 0xC0C0C0;
    m_relativeIndexLength = 1.1;
    m_relativeTextRadius = 0.9;
    m_numberOfSubdivisions = 1;
    m_greenStartValue = 60.0;
    m_yellowStartValue = 75.0;
    m_redStartValue = 90.0;
    m_greenColor = 0x00FF00;
    m_yellowColor = 0x00FFFF;
    m_redColor = 0x0000FF;
    *m_smallScaleFont = DefaultScaleFont();
    *m_bottomCoverLabelFont = DefaultCoverFont();
    // The fonts above are overwritten in place, so whoever shares them sees the defaults; the
    // picture is a new object, and a holder of the old one keeps that.
    m_backgroundImage = std::make_shared<COlePicture>();
    // The fields were set directly, without the change handlers, so the geometry has to be marked
    // stale here.
    m_geometryValid = false;
}

const std::vector<SFxMember>& CAnalogMeterHQCtrl::GetMembers() const
{
    using C = CAnalogMeterHQCtrl;
    namespace m = panelmembers;
    // L is for members that the cached geometry may depend on and makes the next paint rebuild it;
    // V leaves the cache alone. A new member that Rebuild reads needs L, or the scale would stay
    // as it was.
    constexpr auto L = &C::OnLayoutChanged;
    constexpr auto V = &C::OnValueChanged;
    // One table serves all instances, as it holds member pointers and no object's address.
    static const std::vector<SFxMember> members = {
        m::Double<C>(1, "ShadedAreaRelativeSize", &C::m_shadedAreaRelativeSize, L),
        m::Double<C>(2, "ScaledCircleRelativeDiameter", &C::m_scaledCircleRelativeDiameter, L),
        m::Double<C>(3, "ScaledCircleRelativeShifting", &C::m_scaledCircleRelativeShifting, L),
        m::Double<C>(4, "VisibleScaleRelativeSize", &C::m_visibleScaleRelativeSize, L),
        m::Double<C>(5, "ScaleRelativeWidth", &C::m_scaleRelativeWidth, L),
        m::Short<C>(6, "ScaleThickLineWidth", &C::m_scaleThickLineWidth, L),
        m::Short<C>(7, "ScaleThinLineWidth", &C::m_scaleThinLineWidth, L),
        m::Color<C>(8, "ScaleColor", &C::m_scaleColor, L),
        m::Short<C>(9, "NumberOfDivisions", &C::m_numberOfDivisions, L),
        m::Double<C>(10, "MinimumValue", &C::m_minimumValue, L),
        m::Double<C>(11, "MaximumValue", &C::m_maximumValue, L),
        m::Double<C>(12, "StepValue", &C::m_stepValue, L),
        m::Double<C>(13, "Value", &C::m_value, V),
        m::Short<C>(14, "IndexThickness", &C::m_indexThickness, V),
        m::Color<C>(15, "IndexColor", &C::m_indexColor, V),
        m::String<C>(16, "ValueFormatString", &C::m_valueFormatString, L),
        m::Double<C>(17, "BottomCoverRelativeHeight", &C::m_bottomCoverRelativeHeight, L),
        m::Color<C>(18, "BottomCoverColor", &C::m_bottomCoverColor, V),
        m::Color<C>(19, "BottomCoverTextColor", &C::m_bottomCoverTextColor, V),
        m::Color<C>(20, "InstrumentBackGroundColor", &C::m_instrumentBackGroundColor, V),
        m::Double<C>(21, "RelativeIndexLength", &C::m_relativeIndexLength, L),
        m::Double<C>(22, "RelativeTextRadius", &C::m_relativeTextRadius, L),
        m::Short<C>(23, "NumberOfSubdivisions", &C::m_numberOfSubdivisions, L),
        m::Double<C>(24, "GreenStartValue", &C::m_greenStartValue, L),
        m::Double<C>(25, "YellowStartValue", &C::m_yellowStartValue, L),
        m::Double<C>(26, "RedStartValue", &C::m_redStartValue, L),
        m::Color<C>(27, "GreenColor", &C::m_greenColor, V),
        m::Color<C>(28, "YellowColor", &C::m_yellowColor, V),
        m::Color<C>(29, "RedColor", &C::m_redColor, V),
        m::Font<C>(30, "SmallScaleFont", &C::m_smallScaleFont, &C::DefaultScaleFont, &C::OnFontChanged),
        m::Font<C>(31, "BottomCoverLabelFont", &C::m_bottomCoverLabelFont, &C::DefaultCoverFont, &C::OnFontChanged),
        m::Picture<C>(32, "BackgroundImage", &C::m_backgroundImage, V),
        StockCaptionMember(),
    };
    return members;
}

void CAnalogMeterHQCtrl::ClampValue()
{
    ClampScaleValue(m_value, m_minimumValue, m_maximumValue);
}

void CAnalogMeterHQCtrl::OnLayoutChanged()
{
    // Only marked here: several changes before the next paint then cost a single rebuild.
    m_geometryValid = false;
    ClampValue();
    RefreshIfVisible();
}

void CAnalogMeterHQCtrl::OnValueChanged()
{
    ClampValue();
    RefreshIfVisible();
}

void CAnalogMeterHQCtrl::OnFontChanged()
{
    ClampValue();
    RefreshIfVisible();
    SetModifiedFlag(true);
}

void CAnalogMeterHQCtrl::StepIt()
{
    m_value += m_stepValue;
    ClampValue();
    RefreshIfVisible();
}

// The span lies evenly about the upright pi / 2. With a span of 1.0 the ends are at about 2.07 and
// 1.07.
double CAnalogMeterHQCtrl::LeftEnd() const { return (kPi + m_geo.span) / 2.0; }
double CAnalogMeterHQCtrl::RightEnd() const { return (kPi - m_geo.span) / 2.0; }

double CAnalogMeterHQCtrl::NeedleAngle(double v) const
{
    if (v > m_maximumValue) return RightEnd();
    // Runs linearly from the left end. Example: range 0 to 100 and span 1.0, a value of 25 gives
    // 2.07 - 0.25 = 1.82, and 50 stands upright at 1.57.
    const double a = LeftEnd() - (v - m_minimumValue) * m_geo.span / (m_maximumValue - m_minimumValue);
    // An empty range divides by zero and a NaN value stays NaN; both, like a value below the
    // minimum, put the needle at the left end.
    return std::isfinite(a) && v >= m_minimumValue ? a : LeftEnd();
}

// Reports the needle of the last paint. When it answers false the two points are left over from an
// earlier paint, or from before any.
bool CAnalogMeterHQCtrl::NeedleLine(QPoint& base, QPoint& tip) const
{
    base = m_needleBase;
    tip = m_needleTip;
    return m_needleDrawn;
}

// The framework's paint path: no host preparation before the paint.
void CAnalogMeterHQCtrl::OnPaint(QPainter* dc) { COleControl::OnPaint(dc); }

void CAnalogMeterHQCtrl::Rebuild(int W, int H, float z)
{
    SGeometry g;
    // The radii follow the longer side and the shift the shorter one. Example with the defaults
    // and 200 by 100: rs = 200 * 1.75 * 0.5 = 175 and cy = 100 * 0.3 + 175 = 205, so the centre
    // lies below the control and the inner arc peaks 30 under the top edge.
    g.s = std::min(W, H);
    g.large = std::max(W, H);
    g.cx = W / 2;
    g.rs = static_cast<float>(g.large * m_scaledCircleRelativeDiameter * 0.5);
    g.cy = TruncOr(g.s * m_scaledCircleRelativeShifting + g.rs);
    g.r0 = g.rs;
    // Division ticks reach from r0 to r1, subdivision ticks only to r2, which is 65 percent of the
    // scale's width. In the example r1 is 192.5 and r2 about 186.4.
    g.r1 = static_cast<float>((m_scaleRelativeWidth + 1.0) * g.rs);
    g.r2 = static_cast<float>((m_scaleRelativeWidth * 0.65 + 1.0) * g.rs);
    g.rText = static_cast<float>(g.rs * m_relativeTextRadius);
    g.rIdx = static_cast<float>(g.rs * m_relativeIndexLength);
    g.coverTop = TruncOr((1.0 - m_bottomCoverRelativeHeight) * H);
    // Half the width the scale would take along the top edge. The span is twice the angle under
    // which the centre sees it: in the example h is 120 with cy 205, which gives about 1.06
    // radians.
    const double h = W * m_visibleScaleRelativeSize * 0.5;
    const double span = 2.0 * std::asin(h / std::sqrt(double(g.cy) * g.cy + h * h));
    // With cy and h both zero the quotient is NaN; a span of 0 keeps it out of the angles.
    g.span = std::isfinite(span) ? static_cast<float>(span) : 0.0f;
    m_geo = g;
    // Cleared before the early return below, so that no ticks or labels of an earlier layout
    // survive when there are no divisions.
    m_labelTexts.clear();
    m_labelPlaces.clear();
    m_subTicks.clear();
    m_divTicks.clear();
    const int n = m_numberOfDivisions;
    const int m = m_numberOfSubdivisions;
    if (n <= 0) return;
    const float left = static_cast<float>(LeftEnd());
    auto tick = [&](float a, float ra, float rb) {
        const double c = std::cos(a), s = std::sin(a);
        // The sine is subtracted because y grows downwards on the screen.
        return STick{float(g.cx + ra * c), float(g.cy - ra * s), float(g.cx + rb * c), float(g.cy - rb * s)};
    };
    // Above the limit the subdivision ticks are left out altogether, while the division ticks and
    // labels are still made.
    if (m > 0 && n * m <= kMostTicks) {
        float a = left;
        for (int j = 0; j <= n * m; ++j, a -= g.span / n / m) m_subTicks.push_back(tick(a, g.r0, g.r2));
    }
    const QFontMetrics metrics(m_smallScaleFont->ToQFont(static_cast<double>(z) * z));
    float a = left;
    // n divisions have n + 1 borders, so both ends of the scale get a label and a tick.
    for (int i = 0; i <= n; ++i, a -= g.span / n) {
        // The label's value is worked back from its angle. With 0 to 100 and five divisions, i = 2
        // stands 0.4 of the span from the left end and reads 40. A zero span gives no finite
        // value, and the minimum is shown instead.
        const double v = m_minimumValue + (LeftEnd() - a) / g.span * (m_maximumValue - m_minimumValue);
        const QString text = FormatScaleValue(m_valueFormatString, std::isfinite(v) ? v : m_minimumValue);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        m_labelTexts.push_back(text);
        // Half the text's width and height are taken off, so the text is centred on its radius.
        // The zoom goes into these places but not into the ticks.
        m_labelPlaces.emplace_back(z * g.rText * std::cos(a) + g.cx * z - tw / 2, g.cy * z - z * g.rText * std::sin(a) - th / 2);
        m_divTicks.push_back(tick(a, g.r0, g.r1));
    }
}

void CAnalogMeterHQCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    const int W = bounds.width();
    const int H = bounds.height();
    if (W <= 0 || H <= 0) return;
    // The image is kept between paints and made anew only for another size; the fill below wipes
    // the last picture.
    if (m_memory.size() != QSize(W, H)) m_memory = QImage(W, H, QImage::Format_RGB32);
    QImage& memory = m_memory;
    const uint32_t face = TranslateColor(m_instrumentBackGroundColor);
    memory.fill(FxQColor(face));
    const float z = GetZoomFactor(nullptr);
    // The whole rectangle is compared, so a mere move of the control rebuilds as well.
    if (!m_geometryValid || bounds != m_cachedRect || z != m_cachedZoom) {
        m_cachedRect = bounds;
        m_cachedZoom = z;
        m_geometryValid = true;
        Rebuild(W, H, z);
    }
    const SGeometry& g = m_geo;
    QPainter p(&memory);
    const double d = g.s * m_shadedAreaRelativeSize;
    if (m_backgroundImage && m_backgroundImage->GetType() != PICTYPE_NONE) {
        // The picture fills what the shaded border leaves; a border that takes up the whole width
        // or height leaves nothing valid to draw in.
        const QRectF inside(d, d, W - 2 * d, H - 2 * d);
        if (inside.isValid()) p.drawImage(inside, m_backgroundImage->GetImage());
    }
    DrawSunkenBevel(p, W, H, d, face);
    // zones from the right end back to their starts; none without a range
    const double range = m_maximumValue - m_minimumValue;
    if (range != 0.0 && std::isfinite(range)) {
        const struct {
            double start;
            OLE_COLOR colour;
        } zones[] = {{m_greenStartValue, m_greenColor}, {m_yellowStartValue, m_yellowColor}, {m_redStartValue, m_redColor}};
        std::vector<SScaleZone> shown;
        // Start angles fall as values rise: with the defaults green starts 0.6 of the span from
        // the left end, yellow 0.75 and red 0.9. A zone starting at or above the maximum has no
        // room and is left out.
        for (const auto& zone : zones)
            if (zone.start < m_maximumValue)
                shown.push_back({degrees(LeftEnd() - (zone.start - m_minimumValue) * g.span / range), TranslateColor(zone.colour)});
        DrawScaleZones(p, g.cx, g.cy, g.r0, g.r1, degrees(RightEnd()), shown);
    }
    const QColor scale = FxQColor(TranslateColor(m_scaleColor));
    // the outline between the radial lines through the visible scale's ends on the top edge
    const double v = m_visibleScaleRelativeSize;
    // cy serves as the height of the top edge above the centre. With a relative size above 1 both
    // points lie beyond the side edges.
    const double from = std::atan2(double(g.cy), TruncOr(W * ((1 - v) * 0.5 + v)) - double(g.cx));
    const double to = std::atan2(double(g.cy), TruncOr(W * (1 - v) * 0.5) - double(g.cx));
    p.setPen(QPen(scale, m_scaleThickLineWidth, Qt::SolidLine, Qt::FlatCap));
    DrawArcDegrees(p, g.cx, g.cy, g.r0, degrees(from), degrees(to));
    DrawArcDegrees(p, g.cx, g.cy, g.r1, degrees(from), degrees(to));
    if (m_numberOfDivisions > 0) {
        p.setPen(QPen(scale, m_scaleThinLineWidth, Qt::SolidLine, Qt::FlatCap));
        for (const auto* ticks : {&m_subTicks, &m_divTicks})
            for (const STick& t : *ticks) p.drawLine(TruncOr(t.x0), TruncOr(t.y0), TruncOr(t.x1), TruncOr(t.y1));
    }
    // Painted after the zones, arcs and ticks so that it hides their lower parts, and before the
    // labels and the needle. The part of the rectangle below the image is clipped.
    p.fillRect(QRect(0, g.coverTop, W, H), FxQColor(TranslateColor(m_bottomCoverColor)));
    // Saved so that the font, pen and other painter state set for the texts do not carry over to
    // the needle.
    p.save();
    if (z != 1.0f) DrawHostBackground(&p);
    if (m_numberOfDivisions > 0)
        DrawScaleLabels(p, m_smallScaleFont->ToQFont(static_cast<double>(z) * z), scale, m_labelTexts, m_labelPlaces);
    const QFont coverFont = m_bottomCoverLabelFont->ToQFont(static_cast<double>(z) * z);
    const QFontMetrics cm(coverFont);
    p.setFont(coverFont);
    p.setPen(FxQColor(TranslateColor(m_bottomCoverTextColor)));
    const int tw = cm.horizontalAdvance(GetText());
    const int th = cm.height();
    // drawText wants the baseline, hence the ascent on top of the upper edge. The text is centred
    // on the middle of the cover: a relative height of 0.2 and H = 100 put it at 90.
    p.drawText(QPoint(TruncOr((W / 2) * z - tw / 2), TruncOr((1 - m_bottomCoverRelativeHeight * 0.5) * H * z - th / 2) + cm.ascent()),
               GetText());
    p.restore();
    // the needle from the cover line to its tip
    const double theta = NeedleAngle(m_value);
    const QPoint tip(TruncOr(g.cx + g.rIdx * std::cos(theta)), TruncOr(g.cy - g.rIdx * std::sin(theta)));
    // The last row above the cover, where the needle has to end.
    const int b = g.coverTop - 1;
    // A tip inside the cover means that no part of the needle would show.
    m_needleDrawn = tip.y() <= b;
    if (m_needleDrawn) {
        QPoint base(g.cx, g.cy);
        if (b < g.cy && tip.y() != g.cy) {
            // Where the line from centre to tip crosses row b. Example: centre (100, 205), tip (2,
            // 38) and b = 79 give (-4100 - 252) / -167 = 26. The products are formed in long long
            // so that large sizes do not overflow. If the centre is not below b, the needle starts
            // at the centre itself.
            const long long bx = ((long long)(tip.y() - b) * g.cx + (long long)(b - g.cy) * tip.x()) / (tip.y() - g.cy);
            base = QPoint(static_cast<int>(bx), b);
        }
        m_needleBase = base;
        m_needleTip = tip;
        p.setPen(QPen(FxQColor(TranslateColor(m_indexColor)), m_indexThickness, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(base, tip);
    }
    // The painter must let go of the image before the image is drawn; the single copy afterwards
    // keeps half-finished states off the screen.
    p.end();
    dc.drawImage(bounds.topLeft(), memory);
}
