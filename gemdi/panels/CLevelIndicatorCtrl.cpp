/*
 * Paints the tank in layers into an off-screen image that is then copied to the target. Figure
 * turns the properties into pixel rectangles for the two ends, the liquid surface and both
 * threshold rings, and the drawing methods work from that one result. The order in OnDraw matters:
 * liquid, outline and ticks come first, then a flood fill removes liquid outside the outline, and
 * bevel and labels follow so that the fill cannot touch them. Property writes pass through Clamp,
 * which keeps the shown value apart from the last value written, before the control refreshes.
 */
#include "gemdi/panels/CLevelIndicatorCtrl.h"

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
constexpr int kMostTicks = 1 << 16;
using SEdges = CLevelIndicatorCtrl::SEdges;

int midX(const SEdges& r) { return (r.left + r.right) / 2; }
int midY(const SEdges& r) { return (r.top + r.bottom) / 2; }

// The ellipse inscribed in r, or the diamond through the midpoints of its sides.
void drawEnd(QPainter& p, const SEdges& r, bool square)
{
    // An end of no width or height, as with a relative depth of 0, is drawn as a line so that it
    // stays visible; std::max keeps the line's end from falling before its start.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) {
        p.drawLine(r.left, r.top, std::max(r.left, r.right - 1), std::max(r.top, r.bottom - 1));
        return;
    }
    if (square) {
        const QPoint corners[4] = {{midX(r), r.top}, {r.right - 1, midY(r)}, {midX(r), r.bottom - 1}, {r.left, midY(r)}};
        p.drawPolygon(corners, 4);
        return;
    }
    p.drawEllipse(QRect(r.left, r.top, r.right - 1 - r.left, r.bottom - 1 - r.top));
}

float clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; } // NaN -> 0

// Adds 15 to each channel below 15, so 0 becomes 15 and 14 becomes 29 while 15 stays. The darkest
// shading lines thus do not turn pure black, the colour of the outline that the flood fill in
// OnDraw goes by.
uint32_t raiseLowChannels(uint32_t rgb)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t c = (rgb >> shift) & 0xFF;
        if (c < 15) c += 15;
        out |= c << shift;
    }
    return out;
}
} // namespace

CLevelIndicatorCtrl::CLevelIndicatorCtrl() { OnResetState(); }

void CLevelIndicatorCtrl::OnResetState()
{
    m_minimumValue = 0.0f;
    m_maximumValue = 100.0f;
    m_currentValue = 20.0f;
    m_writtenValue = 20.0f;
    m_liquidColor = 0xFF8080;
    m_numberOfDivisions = 5;
    m_relativeWidth = 0.9f;
    m_relativeHeight = 0.9f;
    m_relativeDepth = 0.2f;
    m_numberOfSubdivisions = 1;
    m_formatString = QStringLiteral("%.0f");
    m_drawTextLabels = 1;
    m_useColorGradients = 1;
    m_gradientFactor = 0.7f;
    m_horizontalLayout = 0;
    m_shadedAreaRelativeSize = 0.0f;
    m_threshold2Value = 35.0f;
    m_enableThreshold1 = 1;
    m_enableThreshold2 = 1;
    m_threshold1Color = 0x000000;
    m_threshold2Color = 0x000000;
    m_threshold1Thickness = 1;
    m_threshold2Thickness = 1;
    m_threshold1Value = 75.0f;
    m_squareShape = 0;
    SetBackColor(0xC0C0C0);
    GetFont() = COleFont(QStringLiteral("Ariel"), 8.0, 400);
}

const std::vector<SFxMember>& CLevelIndicatorCtrl::GetMembers() const
{
    using C = CLevelIndicatorCtrl;
    namespace m = panelmembers;
    constexpr auto N = &C::OnPropertyChanged;
    static const std::vector<SFxMember> members = {
        m::Float<C>(1, "MinimumValue", &C::m_minimumValue, N),
        m::Float<C>(2, "MaximumValue", &C::m_maximumValue, N),
        m::Float<C>(3, "CurrentValue", &C::m_currentValue, &C::OnCurrentValueWritten),
        m::Color<C>(4, "LiquidColor", &C::m_liquidColor, N),
        m::Short<C>(5, "NumberOfDivisions", &C::m_numberOfDivisions, N),
        m::Float<C>(6, "RelativeWidth", &C::m_relativeWidth, N),
        m::Float<C>(7, "RelativeHeight", &C::m_relativeHeight, N),
        m::Float<C>(8, "RelativeDepth", &C::m_relativeDepth, N),
        m::Short<C>(9, "NumberOfSubdivisions", &C::m_numberOfSubdivisions, N),
        m::String<C>(10, "FormatString", &C::m_formatString, N),
        m::Bool<C>(11, "DrawTextLabels", &C::m_drawTextLabels, N),
        m::Bool<C>(12, "UseColorGradients", &C::m_useColorGradients, N),
        m::Float<C>(13, "GradientFactor", &C::m_gradientFactor, N),
        m::Bool<C>(14, "HorizontalLayout", &C::m_horizontalLayout, N),
        m::Float<C>(15, "ShadedAreaRelativeSize", &C::m_shadedAreaRelativeSize, N),
        m::Float<C>(16, "Threshold2Value", &C::m_threshold2Value, N),
        m::Bool<C>(17, "EnableThreshold1", &C::m_enableThreshold1, N),
        m::Bool<C>(18, "EnableThreshold2", &C::m_enableThreshold2, N),
        m::Color<C>(19, "Threshold1Color", &C::m_threshold1Color, N),
        m::Color<C>(20, "Threshold2Color", &C::m_threshold2Color, N),
        m::Short<C>(21, "Threshold1Thickness", &C::m_threshold1Thickness, N),
        m::Short<C>(22, "Threshold2Thickness", &C::m_threshold2Thickness, N),
        m::Float<C>(23, "Threshold1Value", &C::m_threshold1Value, N),
        m::Bool<C>(24, "SquareShape", &C::m_squareShape, N),
        StockBackColorMember(),
        StockFontMember(),
    };
    return members;
}

// Restarts from the written value each time, so a cut is not permanent: 150 written with a maximum
// of 100 shows as 100, and raising the maximum to 200 later shows 150. Threshold values are left
// as written.
void CLevelIndicatorCtrl::Clamp()
{
    m_currentValue = m_writtenValue;
    ClampScaleValue(m_currentValue, m_minimumValue, m_maximumValue);
    m_gradientFactor = clamp01(m_gradientFactor);
    m_relativeDepth = clamp01(m_relativeDepth);
}

void CLevelIndicatorCtrl::OnPropertyChanged()
{
    Clamp();
    RefreshIfVisible();
}

void CLevelIndicatorCtrl::OnCurrentValueWritten()
{
    // Recorded before OnPropertyChanged, whose Clamp would otherwise overwrite the new value with
    // the previous one.
    m_writtenValue = m_currentValue;
    OnPropertyChanged();
}

// For an upright tank with H 200, relative height 0.5 and depth 0.25, top is 50, bottom 150 and d
// 25, so A spans 50 to 75 and B 125 to 150. A value of 20 on a 0 to 100 scale gives a ring top of
// 80 * 75 / 100 + 50 = 110 and a bottom of 135; the maximum lands on A and the minimum on B.
CLevelIndicatorCtrl::SFigure CLevelIndicatorCtrl::Figure(int W, int H) const
{
    SFigure f;
    f.left = TruncOr(W * (1.0f - m_relativeWidth) * 0.5f);
    f.right = TruncOr((1.0f - (1.0f - m_relativeWidth) * 0.5f) * W);
    f.top = TruncOr(H * (1.0f - m_relativeHeight) * 0.5f);
    f.bottom = TruncOr((1.0f - (1.0f - m_relativeHeight) * 0.5f) * H);
    const double range = static_cast<double>(m_maximumValue) - m_minimumValue;
    if (!m_horizontalLayout) {
        f.d = static_cast<double>(H) * m_relativeDepth * m_relativeHeight;
        f.A = {f.left, f.top, f.right, TruncOr(f.top + f.d, f.top)};
        f.B = {f.left, TruncOr(f.bottom - f.d, f.bottom), f.right, f.bottom};
        // a range without positions puts every ring at the minimum end
        auto ring = [&](double v) {
            const int y = TruncOr((m_maximumValue - v) * (f.B.top - f.top) / range + f.top, f.B.top);
            return SEdges{f.left, y, f.right, TruncOr(y + f.d, y)};
        };
        f.C = ring(m_currentValue);
        f.D = ring(m_threshold1Value);
        f.E = ring(m_threshold2Value);
    } else {
        f.d = static_cast<double>(W) * m_relativeDepth * m_relativeWidth;
        f.A = {TruncOr(f.right - f.d, f.right), f.top, f.right, f.bottom};
        f.B = {f.left, f.top, TruncOr(f.left + f.d, f.left), f.bottom};
        auto ring = [&](double v) {
            const int x = TruncOr((m_maximumValue - v) * (f.left - f.A.left) / range + f.A.left, f.left);
            return SEdges{x, f.top, TruncOr(x + f.d, x), f.bottom};
        };
        f.C = ring(m_currentValue);
        f.D = ring(m_threshold1Value);
        f.E = ring(m_threshold2Value);
    }
    return f;
}

// The framework's paint path: no host preparation before the paint.
void CLevelIndicatorCtrl::OnPaint(QPainter* dc) { COleControl::OnPaint(dc); }

// Paints from back to front: the base, the body over it, then the surface on top of the body. The
// shading lines are straight and run to the far edge of the base's rectangle, past its curved or
// pointed outline; OnDraw clears that excess later.
void CLevelIndicatorCtrl::DrawLiquid(QPainter& p, const SFigure& f) const
{
    const bool lying = m_horizontalLayout != 0;
    const uint32_t liquid = TranslateColor(m_liquidColor);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(FxQColor(liquid));
    drawEnd(p, f.B, m_squareShape != 0);
    // the body between the surface and the base; shaded unless narrower than two pixels
    const int half = lying ? TruncOr((f.C.bottom - f.C.top) * 0.5) : TruncOr((f.C.right - f.C.left) * 0.5);
    // A half width of 0 must take this branch, since the shading below divides by it.
    if (!m_useColorGradients || half < 1) {
        if (!lying) p.fillRect(QRect(QPoint(f.left + 1, midY(f.C)), QPoint(f.right - 1, midY(f.B))), FxQColor(liquid));
        else p.fillRect(QRect(QPoint(midX(f.B), f.top + 1), QPoint(midX(f.C), f.bottom - 1)), FxQColor(liquid));
    } else {
        for (int i = 0; i <= half; ++i) {
            p.setPen(FxQColor(LightenColorUnclamped(liquid, (1.0 - double(i) / half) * m_gradientFactor)));
            if (!lying) p.drawLine(f.C.left + i, midY(f.C), f.C.left + i, f.B.bottom);
            else p.drawLine(midX(f.C), f.C.top + i, f.B.left, f.C.top + i);
        }
        for (int i = 0; i < half; ++i) {
            p.setPen(FxQColor(raiseLowChannels(DarkenColorUnclamped(liquid, (1.0 - double(i) / half) * m_gradientFactor))));
            if (!lying) p.drawLine(f.C.right - i - 1, midY(f.C), f.C.right - i - 1, f.B.bottom);
            else p.drawLine(midX(f.C), f.C.bottom - i - 1, f.B.left, f.C.bottom - i - 1);
        }
    }
    p.setPen(QPen(Qt::black, 1));
    drawEnd(p, f.C, m_squareShape != 0);
    // Without this the rings and ends drawn next would be filled with the liquid colour and hide
    // the shading.
    p.setBrush(Qt::NoBrush);
}

void CLevelIndicatorCtrl::DrawRingsAndOutline(QPainter& p, const SFigure& f) const
{
    const bool square = m_squareShape != 0;
    if (m_enableThreshold1) {
        p.setPen(QPen(FxQColor(TranslateColor(m_threshold1Color)), m_threshold1Thickness));
        drawEnd(p, f.D, square);
    }
    if (m_enableThreshold2) {
        p.setPen(QPen(FxQColor(TranslateColor(m_threshold2Color)), m_threshold2Thickness));
        drawEnd(p, f.E, square);
    }
    p.setPen(QPen(Qt::black, 1));
    drawEnd(p, f.A, square);
    drawEnd(p, f.B, square);
    if (!m_horizontalLayout) {
        // The ends touch the sides at half their height, so the side lines run from middle to
        // middle.
        p.drawLine(f.left, midY(f.A), f.left, midY(f.B));
        p.drawLine(f.right - 1, midY(f.A), f.right - 1, midY(f.B));
        if (m_relativeDepth == 0.0f) {
            p.drawLine(f.right - 1, f.A.bottom - 1, f.left, f.A.bottom - 1);
            p.drawLine(f.left, f.B.bottom - 1, f.right - 1, f.B.bottom - 1);
        } else if (square) {
            p.drawLine(midX(f.A), f.A.top, midX(f.A), f.B.top);
            p.drawLine(midX(f.A), f.A.bottom, midX(f.A), f.B.bottom);
        }
    } else {
        p.drawLine(midX(f.A), f.top, midX(f.B), f.top);
        p.drawLine(midX(f.A), f.bottom, midX(f.B), f.bottom);
        if (m_relativeDepth == 0.0f) {
            p.drawLine(f.A.right, f.top, f.A.right, f.bottom);
            p.drawLine(f.B.right, f.top, f.B.right, f.bottom);
        } else if (square) {
            p.drawLine(f.A.right, midY(f.A), f.left, midY(f.A));
        }
    }
}

// Both counts must be positive because ScalePlace and the label values divide by them. Two 16-bit
// counts multiply to at most 32767 * 32767 = 1073676289, so the product fits an int.
bool CLevelIndicatorCtrl::HasScale() const
{
    const int n = m_numberOfDivisions;
    const int m = m_numberOfSubdivisions;
    return n > 0 && m > 0 && n * m <= kMostTicks;
}

// Upright, i counts down from the maximum end; lying, it counts from the minimum end at the left.
// In the tank traced at Figure, place 1 of 5 is 75 * 1 / 5 - 1 + 75 = 89, the last row of the ring
// for the value 80, which spans 65 to 90. The product is taken in long long so that it cannot
// overflow before the division.
int CLevelIndicatorCtrl::ScalePlace(const SFigure& f, int i, int of) const
{
    return m_horizontalLayout ? f.left + static_cast<int>(static_cast<long long>(f.A.left - f.left) * i / of)
                              : static_cast<int>(static_cast<long long>(f.bottom - f.A.bottom) * i / of) - 1 + f.A.bottom;
}

void CLevelIndicatorCtrl::DrawTicks(QPainter& p, const SFigure& f, int W, int H) const
{
    if (!HasScale()) return;
    const bool lying = m_horizontalLayout != 0;
    const int n = m_numberOfDivisions;
    const int nm = n * m_numberOfSubdivisions;
    const int across = lying ? H : W;
    const int from = TruncOr(across * 0.47), subTo = TruncOr(across * 0.5), divTo = TruncOr(across * 0.53);
    auto tick = [&](int at, int to) {
        if (lying) p.drawLine(at, from, at, to);
        else p.drawLine(from, at, to, at);
    };
    p.setPen(QPen(Qt::black, 1));
    // Short ticks end at the middle of the control, then the divisions are drawn over them to 53%.
    // Equal fractions of the same length give the same pixel, so with 5 divisions of 2 the
    // division tick 1 falls exactly on subdivision tick 2.
    for (int j = 0; j <= nm; ++j) tick(ScalePlace(f, j, nm), subTo);
    for (int i = 0; i <= n; ++i) tick(ScalePlace(f, i, n), divTo);
}

void CLevelIndicatorCtrl::DrawLabels(QPainter& p, const SFigure& f, int W, int H)
{
    // Cleared before the early return, so GetLabels gives an empty list when the scale or its
    // labels are off.
    m_labels.clear();
    if (!HasScale() || !m_drawTextLabels) return;
    const bool lying = m_horizontalLayout != 0;
    const int n = m_numberOfDivisions;
    const float z = GetZoomFactor(nullptr);
    const QFont font = GetFont().ToQFont(static_cast<double>(z) * z);
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(Qt::black);
    const double range = static_cast<double>(m_maximumValue) - m_minimumValue;
    for (int i = 0; i <= n; ++i) {
        // Follows the direction of ScalePlace: with 0 to 100 in 5 divisions, label 1 stands for 80
        // upright and 20 lying.
        const double v = lying ? m_minimumValue + double(i) / n * range : m_minimumValue + (1.0 - double(i) / n) * range;
        const QString text = FormatScaleValue(m_formatString, v);
        m_labels.push_back(text);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        const int at = ScalePlace(f, i, n);
        const QPoint place = lying ? QPoint(TruncOr(at * z - tw / 2), TruncOr(H * z * 0.54))
                                   : QPoint(TruncOr(W * z * 0.54), TruncOr(at * z - th / 2));
        p.drawText(place + QPoint(0, metrics.ascent()), text);
    }
}

void CLevelIndicatorCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    const int W = bounds.width();
    const int H = bounds.height();
    if (W <= 0 || H <= 0) return;
    const SFigure f = Figure(W, H);
    const uint32_t back = TranslateColor(GetBackColor());
    if (m_memory.size() != QSize(W, H)) m_memory = QImage(W, H, QImage::Format_RGB32);
    m_memory.fill(FxQColor(back));
    QPainter p(&m_memory);
    DrawLiquid(p, f);
    DrawRingsAndOutline(p, f);
    DrawTicks(p, f, W, H);
    // what the liquid's lines left outside the black outline goes back to the background
    const bool flat = m_horizontalLayout ? !(f.B.left < f.B.right) : !(f.B.top < f.B.bottom);
    // Runs after the outline it needs as a border and starts at the bottom left corner of the
    // image. It is skipped when the base has no thickness, as with a relative depth of 0.
    if (!flat) FloodFillToBlack(m_memory, QPoint(0, H - 1), FxQColor(back).rgb());
    DrawSunkenBevel(p, W, H, std::min(W, H) * static_cast<double>(m_shadedAreaRelativeSize), back);
    p.save();
    DrawHostBackground(&p);
    DrawLabels(p, f, W, H);
    p.restore();
    p.end();
    dc.drawImage(bounds.topLeft(), m_memory);
}
