/*
 * Draws a value scale as a round knob or, when m_slider is set, as a horizontal slider, and lets
 * the user drag the value. RebuildBackground computes the geometry and paints ticks, labels and
 * the bubble or track into a cached image; each paint copies that image and adds the indicator.
 * The cache is rebuilt when the bounds, the zoom or a layout property changes, while a new value
 * only moves the indicator. IndicatorCentre and OnMouseMove read the geometry left by the last
 * rebuild, so both work on the layout last painted.
 */
#include "gemdi/panels/CBubbleKnobCtrl.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "gemdi/panels/ScaleValueFormat.h"

namespace {
constexpr double kPi = 3.1415926535;
constexpr uint32_t kTrackColor = 0xC0C0C0;

float clampFactor(float f) { return f > 0.0f ? std::min(f, 1.0f) : 0.0f; } // NaN -> 0

// Applies the function to each of the three low bytes and masks the result to 8 bits, so one
// channel can't spill into the next. The top byte comes out as 0.
uint32_t mapChannels(uint32_t rgb, auto&& channel)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) out |= (channel(static_cast<int>((rgb >> shift) & 0xFF)) & 0xFFu) << shift;
    return out;
}

// Truncates toward zero. NaN and infinity become 0 because converting them to int is undefined.
int toInt(double v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }

// Colours here keep red in the low byte, while QRgb has it in the third: 0x0000FF is pure red.
QRgb toQRgb(uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Drops pixels outside the image, so the drawing loops can run past its edges without checks of
// their own.
void setPixel(QImage& image, int x, int y, uint32_t bgr)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, toQRgb(bgr));
}

// The cast is unchecked, so the member entries built on it may only be used with a
// CBubbleKnobCtrl.
CBubbleKnobCtrl& K(CFxDispatch& d) { return static_cast<CBubbleKnobCtrl&>(d); }
const CBubbleKnobCtrl& K(const CFxDispatch& d) { return static_cast<const CBubbleKnobCtrl&>(d); }

void layout(CFxDispatch& d) { K(d).OnLayoutChanged(); }
void value(CFxDispatch& d) { K(d).OnValueChanged(); }

// Notifies through layout, which drops the cached background, clamps the value and repaints. The
// number itself is stored without a range check, so the drawing code has to cope with zero and
// negative counts.
SFxMember shortMember(DISPID id, const char* name, int16_t CBubbleKnobCtrl::*field)
{
    return {id, name, VT_I2, 0, [field](const CFxDispatch& d) { return COleVariant::I2(K(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { K(d).*field = static_cast<int16_t>(v.intVal()); }, &layout};
}

SFxMember floatMember(DISPID id, const char* name, float CBubbleKnobCtrl::*field, void (*notify)(CFxDispatch&) = &layout)
{
    return {id, name, VT_R4, 0, [field](const CFxDispatch& d) { return COleVariant::R4(K(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { K(d).*field = static_cast<float>(v.realVal()); }, notify};
}

SFxMember colorMember(DISPID id, const char* name, OLE_COLOR CBubbleKnobCtrl::*field)
{
    return {id, name, VT_UI4, 0, [field](const CFxDispatch& d) { return COleVariant::UI4(K(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { K(d).*field = static_cast<OLE_COLOR>(v.intVal()); }, &layout,
            FxOleColorType()};
}
} // namespace

// Moves each channel toward 0 by the given share: 200 at 0.5 becomes 100. Factors outside 0 to 1
// are clamped.
uint32_t DarkenColor(uint32_t rgb, float factor)
{
    const float f = clampFactor(factor);
    return mapChannels(rgb, [f](int c) { return static_cast<uint32_t>(std::floor(c * (1.0f - f))); });
}

// Moves each channel toward 255 by the given share: 200 at 0.5 becomes 200 + floor(27.5) = 227.
uint32_t LightenColor(uint32_t rgb, float factor)
{
    const float f = clampFactor(factor);
    return mapChannels(rgb, [f](int c) { return static_cast<uint32_t>(c + std::floor((255 - c) * f)); });
}

// m_slider has to be set before the reset, which picks its defaults by it.
CBubbleKnobCtrl::CBubbleKnobCtrl(bool slider) : m_slider(slider) { OnResetState(); }

void CBubbleKnobCtrl::OnResetState()
{
    const bool s = m_slider;
    m_numberOfDivisions = 10;
    m_numberOfSubdivisions = 1;
    m_minimumValue = 0.0f;
    m_maximumValue = 100.0f;
    // The radii are multiples of the bubble radius, not of the control's size. The slider's bubble
    // factor is only 0.1, hence its much larger multiples: at a height of 100 the bubble radius is
    // 5 and the ticks run from 23 to 31 pixels above the centre.
    m_relativeExternalRadius = s ? 6.25f : 1.1f;
    m_relativeInternalRadius = s ? 4.75f : 1.0f;
    m_relativeTextRadius = s ? 7.5f : 0.98f;
    m_startAngle = 225.0f;
    m_endAngle = -45.0f;
    m_relativeBubbleRadius = s ? 0.1f : 0.6f;
    m_value = 0.0f;
    m_divisionLineThickness = 2;
    m_subdivisionLineThickness = 1;
    m_valueFormatString = QStringLiteral("%.0f");
    m_relativeDotRadius = s ? 2.0f : 0.11f;
    m_relativeDotPositionRadius = 0.75f;
    m_gradientFactor = 0.7f;
    m_dotColor = s ? 0x0000FF : 0xFF0000;
    m_lineColor = s ? 0xE0E0E0 : 0x404040;
    m_textColor = s ? 0xFFFFFF : 0x404040;
    m_backGroundColor = s ? 0x404040 : 0xC0C0C0;
    m_notificationThreshold = 1.0f;
    GetFont() = COleFont(QStringLiteral("Ariel"), 8.0, 400);
    InvalidateBackground();
}

const std::vector<SFxMember>& CBubbleKnobCtrl::GetMembers() const
{
    using C = CBubbleKnobCtrl;
    // Built once and shared by all instances. Value has its own notify so that setting it doesn't
    // rebuild the background.
    static const std::vector<SFxMember> members = {
        shortMember(1, "NumberOfDivisions", &C::m_numberOfDivisions),
        shortMember(2, "NumberOfSubdivisions", &C::m_numberOfSubdivisions),
        floatMember(3, "MinimumValue", &C::m_minimumValue),
        floatMember(4, "MaximumValue", &C::m_maximumValue),
        floatMember(5, "RelativeExternalRadius", &C::m_relativeExternalRadius),
        floatMember(6, "RelativeInternalRadius", &C::m_relativeInternalRadius),
        floatMember(7, "RelativeTextRadius", &C::m_relativeTextRadius),
        floatMember(8, "StartAngle", &C::m_startAngle),
        floatMember(9, "EndAngle", &C::m_endAngle),
        floatMember(10, "RelativeBubbleRadius", &C::m_relativeBubbleRadius),
        floatMember(11, "Value", &C::m_value, &value),
        shortMember(12, "DivisionLineThickness", &C::m_divisionLineThickness),
        shortMember(13, "SubdivisionLineThickness", &C::m_subdivisionLineThickness),
        {14, "ValueFormatString", VT_BSTR, 0, [](const CFxDispatch& d) { return COleVariant::Str(K(d).m_valueFormatString); },
         [](CFxDispatch& d, const COleVariant& v) { K(d).m_valueFormatString = v.strVal(); }, &value},
        floatMember(15, "RelativeDotRadius", &C::m_relativeDotRadius),
        floatMember(16, "RelativeDotPositionRadius", &C::m_relativeDotPositionRadius),
        floatMember(17, "GradientFactor", &C::m_gradientFactor),
        colorMember(18, "DotColor", &C::m_dotColor),
        colorMember(19, "LineColor", &C::m_lineColor),
        colorMember(20, "TextColor", &C::m_textColor),
        colorMember(21, "BackGroundColor", &C::m_backGroundColor),
        StockFontMember(),
    };
    return members;
}

void CBubbleKnobCtrl::ClampValue()
{
    // The negated test also catches NaN, which becomes the minimum. If the minimum lies above the
    // maximum, the second test wins and the value ends at the maximum.
    if (!(m_value >= m_minimumValue)) m_value = m_minimumValue;
    if (m_value > m_maximumValue) m_value = m_maximumValue;
}

void CBubbleKnobCtrl::InvalidateBackground()
{
    m_background = QImage();
    m_backgroundValid = false;
    // Bounds that start at the origin can't equal this rectangle, so the next OnDraw rebuilds even
    // when the size is unchanged.
    m_cachedRect = QRect(QPoint(-1, -1), QPoint(-1, -1));
}

void CBubbleKnobCtrl::OnLayoutChanged()
{
    InvalidateBackground();
    // The limits may be what changed, so the value is brought back between them before the
    // repaint.
    ClampValue();
    RefreshIfVisible();
}

// Keeps the cached background and fires no event; event 1 comes from dragging in OnMouseMove.
void CBubbleKnobCtrl::OnValueChanged()
{
    ClampValue();
    RefreshIfVisible();
}

// The framework's paint path: no host preparation before the paint.
void CBubbleKnobCtrl::OnPaint(QPainter* dc) { COleControl::OnPaint(dc); }

void CBubbleKnobCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    const int W = bounds.width();
    const int H = bounds.height();
    if (W <= 0 || H <= 0) return;
    // New bounds discard the image so that one of the right size is allocated below. A change of
    // zoom alone keeps the image and repaints it.
    if (bounds != m_cachedRect && m_backgroundValid) InvalidateBackground();
    if (!m_backgroundValid) {
        m_background = QImage(W, H, QImage::Format_RGB32);
        m_backgroundValid = true;
    }
    const float z = GetZoomFactor(nullptr);
    if (bounds != m_cachedRect || z != m_cachedZoom) {
        m_cachedRect = bounds;
        m_cachedZoom = z;
        RebuildBackground(W, H, z);
    }
    // The indicator goes onto a copy; drawn into the cached image, it would leave a trail as the
    // value moves.
    QImage memory = m_background.copy();
    if (m_slider) DrawSliderIndicator(memory);
    else DrawKnobIndicator(memory);
    dc.drawImage(bounds.topLeft(), memory);
}

void CBubbleKnobCtrl::RebuildBackground(int W, int H, float z)
{
    ++m_rebuilds;
    SGeometry g;
    const int n = m_numberOfDivisions;
    const int m = m_numberOfSubdivisions;
    if (m_slider) {
        g.trackLength = toInt(W * 0.9);
        // Rounded down to a multiple of the divisions so that each division tick falls on a whole
        // pixel. With W = 200 and 7 divisions, 180 becomes 175 and the track starts at 12. More
        // divisions than pixels give a length of 0, which OnMouseMove checks for.
        if (n > 0) g.trackLength = (g.trackLength / n) * n;
        g.trackLeft = (W - g.trackLength) / 2;
    }
    // With the knob's defaults in a 100 x 100 control: R = 30, inner radius 30, outer 33, and
    // subdivision ticks end at 31, 40% of the way out. Each radius is truncated to whole pixels.
    g.R = toInt(static_cast<float>(std::min(W, H) / 2) * m_relativeBubbleRadius);
    g.cx = W / 2;
    g.cy = H / 2;
    g.rIn = toInt(g.R * m_relativeInternalRadius);
    g.rOut = toInt(g.R * m_relativeExternalRadius);
    g.rSub = toInt(0.4 * g.rOut + 0.6 * g.rIn);
    g.rDot = toInt(g.R * m_relativeDotRadius);
    g.rDotPos = toInt(g.R * m_relativeDotPositionRadius);
    g.rText = toInt(g.R * m_relativeTextRadius);
    // The default 225 to -45 degrees spans 270. A span that isn't finite becomes 0, for which
    // labels are skipped and dragging is ignored.
    g.span = m_startAngle - m_endAngle;
    if (!std::isfinite(g.span)) g.span = 0.0f;
    m_geo = g;

    const uint32_t back = TranslateColor(m_backGroundColor);
    m_background.fill(toQRgb(back));
    m_labels.clear();
    m_subTicks.clear();
    m_divTicks.clear();

    // Label font: the host maps label positions by 1/z, so the font is measured at z * z to show at z.
    const QFont font = GetFont().ToQFont(static_cast<double>(z) * z);
    const QFontMetrics metrics(font);
    const float range = m_maximumValue - m_minimumValue;
    auto labelText = [&](float angle, QString& text, int& tw, int& th) {
        // Turns the angle back into a scale value: 198 degrees on the default scale gives (225 -
        // 198) / 270 * 100 = 10. A zero span makes this NaN, and the label is left out.
        const float v = m_minimumValue + (m_startAngle - angle) / g.span * range;
        if (!std::isfinite(v)) return false;
        text = FormatScaleValue(m_valueFormatString, v);
        tw = metrics.horizontalAdvance(text);
        th = metrics.height();
        return true;
    };
    // Image rows grow downward, so the sine is subtracted; angles then run counter-clockwise from
    // the right, and 225 degrees lies at the lower left.
    auto point = [&](float angleDeg, int r, float& x, float& y) {
        const double a = angleDeg * kPi / 180.0;
        x = static_cast<float>(g.cx + r * std::cos(a));
        y = static_cast<float>(g.cy - r * std::sin(a));
    };

    // Without at least one division there are no ticks or labels, and the divisions by n below are
    // never reached.
    if (n >= 1) {
        if (m_slider) {
            const int step = g.trackLength / n;
            float angle = m_startAngle;
            for (int i = 0; i <= n; ++i, angle -= g.span / n) {
                SLabel label;
                int tw = 0, th = 0;
                if (labelText(angle, label.text, tw, th)) {
                    // Labels are placed in zoomed coordinates, unlike the ticks, because they are
                    // drawn after the host's mapping has been applied.
                    label.x = (step * i + g.trackLeft) * z - tw / 2;
                    label.y = (g.cy - g.rText) * z - th / 2;
                    m_labels.push_back(label);
                }
            }
            if (m_subdivisionLineThickness != 0 && n * m >= 0) {
                // With 0 subdivisions the step is 0 and a single tick lands at the left end of the
                // track; a negative count draws none.
                const int subStep = m > 0 ? g.trackLength / (n * m) : 0;
                for (int j = 0; j <= n * m; ++j) {
                    const float x = static_cast<float>(subStep * j + g.trackLeft);
                    m_subTicks.push_back({x, float(g.cy - g.rIn), x, float(g.cy - g.rSub)});
                }
            }
            if (m_divisionLineThickness != 0) {
                for (int i = 0; i <= n; ++i) {
                    const float x = static_cast<float>(step * i + g.trackLeft);
                    m_divTicks.push_back({x, float(g.cy - g.rIn), x, float(g.cy - g.rOut)});
                }
            }
        } else {
            float angle = m_startAngle;
            for (int i = 0; i <= n; ++i, angle -= g.span / n) {
                SLabel label;
                int tw = 0, th = 0;
                if (!labelText(angle, label.text, tw, th)) continue;
                const double a = angle * kPi / 180.0;
                // Half the diagonal of the text box. Moving the text's centre out by this much
                // keeps the box clear of the text circle at any angle.
                const double d = std::sqrt(static_cast<double>(th * th / 4 + tw * tw / 4));
                double x = (d + g.rText * z) * std::cos(a) + g.cx * z - tw / 2;
                const double y = g.cy * z - (d + g.rText * z) * std::sin(a) - th / 2;
                // Labels on the right half move further out, by up to twice the tick length: 6
                // pixels at angle 0 with radii 30 and 33 and no zoom.
                if (std::cos(a) > 0) x += 2.0 * z * (g.rOut - g.rIn) * std::cos(a);
                label.x = static_cast<float>(x);
                label.y = static_cast<float>(y);
                m_labels.push_back(label);
            }
            if (m_subdivisionLineThickness != 0 && m > 0) {
                float sa = m_startAngle;
                for (int j = 0; j <= n * m; ++j, sa -= g.span / n / m) {
                    STick t;
                    point(sa, g.rIn, t.x0, t.y0);
                    point(sa, g.rSub, t.x1, t.y1);
                    m_subTicks.push_back(t);
                }
            }
            if (m_divisionLineThickness != 0) {
                float da = m_startAngle;
                for (int i = 0; i <= n; ++i, da -= g.span / n) {
                    STick t;
                    point(da, g.rIn, t.x0, t.y0);
                    point(da, g.rOut, t.x1, t.y1);
                    m_divTicks.push_back(t);
                }
            }
        }
        // The painter ends with this block, before the pixel loops below write to the same image.
        // The bubble or track is therefore painted over the ticks and labels where they overlap.
        QPainter p(&m_background);
        DrawTicksAndLabels(p, z);
    }

    if (m_slider) {
        // The track is a band of R / 2 rows above and below the centre; R = 5 gives four rows.
        for (int y = g.cy - g.R / 2; y < g.cy + g.R / 2; ++y)
            for (int x = g.trackLeft; x < g.trackLeft + g.trackLength; ++x) setPixel(m_background, x, y, kTrackColor);
        return;
    }
    const float R = static_cast<float>(g.R);
    for (int y = g.cy - g.R; y < g.cy + g.R; ++y) {
        for (int x = g.cx - g.R; x < g.cx + g.R; ++x) {
            const float dx = static_cast<float>(x - g.cx);
            const float dy = static_cast<float>(y - g.cy);
            if (dx * dx + dy * dy >= R * R) continue;
            // k measures the distance along the diagonal from the box's upper left corner and
            // reaches 2R on the line through the centre. Above that line the colour is lightened,
            // below it darkened, and both factors are 0 on it, so the halves meet without a seam.
            // With R = 30 and a gradient of 0.7, a pixel 15 left of and 15 above the centre has k
            // = 30 and factor 0.35, which lifts a channel of 192 to 214.
            const float k = static_cast<float>((x - (g.cx - g.R)) + (y - (g.cy - g.R)));
            const uint32_t c = x + y < g.cx + g.cy
                                   ? LightenColor(back, (1.0f - k / (2.0f * R)) * m_gradientFactor)
                                   : DarkenColor(back, (dx + dy) / static_cast<float>(g.cx + g.cy) * m_gradientFactor);
            setPixel(m_background, x, y, c);
        }
    }
}

void CBubbleKnobCtrl::DrawTicksAndLabels(QPainter& p, float z)
{
    const QColor line = FxQColor(TranslateColor(m_lineColor));
    auto draw = [&](const std::vector<STick>& ticks, int width) {
        // The sign of a thickness is ignored; a thickness of 0 never gets here with ticks to draw.
        p.setPen(QPen(line, std::max(1, std::abs(width)), Qt::SolidLine, Qt::FlatCap));
        for (const STick& t : ticks) p.drawLine(toInt(t.x0), toInt(t.y0), toInt(t.x1), toInt(t.y1));
    };
    // Subdivision ticks go first, so that the division ticks cover them where both fall on the
    // same place.
    draw(m_subTicks, m_subdivisionLineThickness);
    draw(m_divTicks, m_divisionLineThickness);
    p.setPen(FxQColor(TranslateColor(m_textColor)));
    // Has to be the font RebuildBackground measured with, or the labels would no longer sit
    // centred on their places.
    const QFont font = GetFont().ToQFont(static_cast<double>(z) * z);
    p.setFont(font);
    p.save();
    // Applied after the ticks, which are already in image coordinates, and undone by restore once
    // the labels are drawn.
    if (z != 1.0f) DrawHostBackground(&p);
    const int ascent = QFontMetrics(font).ascent();
    // The stored position is the top of the text, while drawText expects the baseline, hence the
    // ascent.
    for (const SLabel& l : m_labels) p.drawText(QPoint(toInt(l.x), toInt(l.y) + ascent), l.text);
    p.restore();
}

QPoint CBubbleKnobCtrl::IndicatorCentre() const
{
    const float range = m_maximumValue - m_minimumValue;
    // Equal limits give 0 / 0 here; the checks for finite results below then put the indicator at
    // the start of the scale.
    const float fraction = (m_value - m_minimumValue) / range;
    if (m_slider) {
        const float xv = fraction * m_geo.trackLength + m_geo.trackLeft;
        return QPoint(std::isfinite(xv) ? toInt(xv) : m_geo.trackLeft, m_geo.cy);
    }
    // A value of 50 on the default scale gives 225 - 0.5 * 270 = 90 degrees, straight up.
    float theta = m_startAngle - fraction * m_geo.span;
    if (!std::isfinite(theta)) theta = m_startAngle; // the start of the scale
    const double a = theta * kPi / 180.0;
    return QPoint(toInt(m_geo.cx + m_geo.rDotPos * std::cos(a)), toInt(m_geo.cy - m_geo.rDotPos * std::sin(a)));
}

void CBubbleKnobCtrl::DrawKnobIndicator(QImage& image) const
{
    const QPoint c = IndicatorCentre();
    const int dx = c.x(), dy = c.y(), r = m_geo.rDot;
    const uint32_t dot = TranslateColor(m_dotColor);
    for (int y = dy - r; y < dy + r; ++y) {
        for (int x = dx - r; x < dx + r; ++x) {
            if ((x - dx) * (x - dx) + (y - dy) * (y - dy) > r * r) continue;
            const float k = static_cast<float>((x - (dx - r)) + (y - (dy - r)));
            // Shaded the opposite way to the bubble, dark at the upper left and light at the lower
            // right, so the dot looks pressed in. The lightening is divided by the dot's position,
            // so its strength varies as the dot moves.
            const uint32_t colour = x + y < dx + dy ? DarkenColor(dot, 1.0f - k / (2.0f * r))
                                                    : LightenColor(dot, k / static_cast<float>(dx + dy));
            setPixel(image, x, y, colour);
        }
    }
}

void CBubbleKnobCtrl::DrawSliderIndicator(QImage& image) const
{
    const int xv = IndicatorCentre().x();
    const int r = m_geo.rDot;
    const uint32_t dot = TranslateColor(m_dotColor);
    // The thumb is 2r wide and 4r high in the track's colour; the one-pixel line down its middle
    // marks the exact value.
    for (int y = m_geo.cy - 2 * r; y < m_geo.cy + 2 * r; ++y) {
        for (int x = xv - r; x < xv + r; ++x) setPixel(image, x, y, kTrackColor);
        setPixel(image, xv, y, dot);
    }
}

namespace {
// Brings a into [0, 360] the way repeated steps of 360 would, in bounded time.
double intoFullTurn(double a)
{
    // -45 becomes 315 with one turn added, and 725 becomes 5 with two removed. Exactly 360 stays
    // as it is.
    if (a < 0) a += 360.0 * std::ceil(-a / 360.0);
    if (a > 360) a -= 360.0 * std::ceil((a - 360.0) / 360.0);
    return a;
}
} // namespace

void CBubbleKnobCtrl::OnMouseMove(unsigned flags, QPoint point)
{
    // Only a drag with the left button counts, and a zero span is refused because the knob's
    // formula divides by it.
    if ((flags & MK_LBUTTON) && m_geo.span != 0.0f && IsInteractionAllowed(flags, point)) {
        const float range = m_maximumValue - m_minimumValue;
        float next = m_value;
        if (m_slider) {
            // Points above the thumb's top edge are ignored. The result may lie beyond either end
            // of the track; ClampValue limits it.
            if (point.y() > m_geo.cy - 2 * m_geo.rDot && m_geo.trackLength != 0)
                next = static_cast<float>(point.x() - m_geo.trackLeft) / m_geo.trackLength * range + m_minimumValue;
        } else if (std::isfinite(m_startAngle) && std::isfinite(m_endAngle)) {
            const double s = intoFullTurn(m_startAngle);
            double e = m_endAngle;
            // Lifts the end angle to at most one turn above the start: 225 and -45 give s = 225, e
            // = 315 and mid = 270, the middle of the gap at the bottom of the default knob.
            if (e < s) e += 360.0 * std::ceil((s - e) / 360.0);
            if (e > s + 360.0) e -= 360.0 * std::ceil((e - s - 360.0) / 360.0);
            const double mid = s + (e - s) / 2.0;
            // The pointer's angle is brought into the turn that ends at mid. Straight up is 90,
            // giving -100 * (90 - 225) / 270 = 50. In the gap, 260 gives about -13 and -80 about
            // 113, so after clamping each half of the gap snaps to the nearer end of the scale.
            double phi = std::atan2(static_cast<double>(m_geo.cy - point.y()), static_cast<double>(point.x() - m_geo.cx)) *
                         180.0 / kPi;
            while (phi < mid) phi += 360.0;
            while (phi > mid) phi -= 360.0;
            next = static_cast<float>(m_minimumValue - range * (phi - s) / m_geo.span);
        }
        if (std::isfinite(next)) m_value = next;
        ClampValue();
        if (m_value != m_lastNotifiedValue) {
            // The smallest step worth an event: at most 1, at most a hundredth of the range and at
            // most one subdivision. A range of 10 with 10 divisions and 1 subdivision gives 0.1.
            float t = std::min(1.0f, range / 100.0f);
            if (m_numberOfDivisions > 0 && m_numberOfSubdivisions > 0)
                t = std::min(t, range / (static_cast<float>(m_numberOfDivisions) * m_numberOfSubdivisions));
            m_notificationThreshold = t;
            // Compared with the last value reported, not the previous one, so that many small
            // moves add up to an event.
            if (std::fabs(m_value - m_lastNotifiedValue) >= t) {
                // Stored before the event fires, so that a handler leading back here is compared
                // with the new value.
                m_lastNotifiedValue = m_value;
                FireEvent(1);
            }
        }
        // Clamped again because a handler of the event may have changed the value or its limits.
        ClampValue();
        RefreshIfVisible();
    }
    CGEAXCtrl::OnMouseMove(flags, point);
}
