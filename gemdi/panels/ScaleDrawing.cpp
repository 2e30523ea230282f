/*
 * Paints the common parts of scale-like controls: arc bands, labels, shaded bevels and filled
 * areas. Doubles that may not fit an int go through TruncOr first, because converting them
 * directly is undefined behaviour. The band and bevel loops are capped, so extreme sizes do not
 * stall painting. Only the bevel restores the painter; the zone and label functions leave their
 * pen, and the latter its font, set for the caller.
 */
#include "gemdi/panels/ScaleDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QImage>

#include <QFontMetrics>
#include <QPainter>

#include "platform/fx/FxSystemColors.h"

namespace {
// Applies the function to each of the three low bytes and puts them together again; the top byte
// of the result is 0. The factor may lie outside 0 to 1 because the result is limited here:
// channel 200 darkened by -1 gives 400, stored as 255.
uint32_t eachChannel(uint32_t rgb, auto&& channel)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = channel(static_cast<double>((rgb >> shift) & 0xFF));
        // A result that is not finite or does not fit an int counts as 0, not as 255.
        const int v = TruncOr(c, 0);
        out |= static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)) << shift;
    }
    return out;
}
} // namespace

uint32_t DarkenColorUnclamped(uint32_t rgb, double f)
{
    return eachChannel(rgb, [f](double c) { return c * (1.0 - f); });
}

uint32_t LightenColorUnclamped(uint32_t rgb, double f)
{
    return eachChannel(rgb, [f](double c) { return (255.0 - c) * f + c; });
}

int TruncOr(double v, int fallback)
{
    // The limits themselves already give the fallback: 2147483647.0 does, while 2147483646.9 gives
    // 2147483646.
    if (!std::isfinite(v) || v >= static_cast<double>(std::numeric_limits<int>::max()) ||
        v <= static_cast<double>(std::numeric_limits<int>::min()))
        return fallback;
    return static_cast<int>(v);
}

void DrawArcDegrees(QPainter& p, double cx, double cy, double r, double from, double to)
{
    // Written as a negation so that a radius that is not a number is refused too.
    if (!std::isfinite(from) || !std::isfinite(to) || !(r > 0)) return;
    // fmod keeps the sign of its first argument, hence the correction below: from 210 to -30 gives
    // -240, which becomes a sweep of 120.
    double sweep = std::fmod(to - from, 360.0);
    if (sweep < 0) sweep += 360.0;
    // From 0 to 720 leaves a remainder of 0 although the angles differ, which means a full circle;
    // equal angles draw nothing.
    if (sweep == 0.0 && to != from) sweep = 360.0;
    if (sweep == 0.0) return;
    const double a = std::fmod(from, 360.0);
    // Qt takes angles in sixteenths of a degree. Reducing the start angle first keeps the product
    // within an int.
    p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), static_cast<int>(std::lround(a * 16)), static_cast<int>(std::lround(sweep * 16)));
}

void DrawScaleZones(QPainter& p, double cx, double cy, double r0, double r1, double from,
                    const std::vector<SScaleZone>& zones)
{
    // beyond this a band shows nothing more, but would take long to draw
    constexpr double kMostBandWidth = 1 << 14;
    // The pens are made once instead of at each radius. Flat caps keep an arc from reaching past
    // its end angle.
    std::vector<QPen> pens;
    for (const SScaleZone& zone : zones) pens.emplace_back(FxQColor(zone.rgb), 2, Qt::SolidLine, Qt::FlatCap);
    // The pen width equals the step, so the rings join into a band. All zones start at the same
    // angle and later ones paint over earlier ones, so a longer sweep has to come before a shorter
    // one to leave both visible.
    for (double r = r0; r <= r1 && r - r0 <= kMostBandWidth; r += 2)
        for (size_t i = 0; i < zones.size(); ++i) {
            p.setPen(pens[i]);
            DrawArcDegrees(p, cx, cy, r, from, zones[i].to);
        }
}

void DrawScaleLabels(QPainter& p, const QFont& font, const QColor& colour, const std::vector<QString>& texts,
                     const std::vector<QPointF>& places)
{
    p.setFont(font);
    p.setPen(colour);
    // drawText places the baseline, so the ascent moves a top left position down to it.
    const int ascent = QFontMetrics(font).ascent();
    for (size_t i = 0; i < texts.size() && i < places.size(); ++i)
        p.drawText(QPoint(TruncOr(places[i].x()), TruncOr(places[i].y()) + ascent), texts[i]);
}

void DrawSunkenBevel(QPainter& p, int W, int H, double width, uint32_t base)
{
    const int k = TruncOr(width, 0);
    if (k <= 0) return;
    // lines past the middle of the control change nothing: no width makes the loops long
    const int most = std::max(W, H);
    const double lightLines = std::min(width, static_cast<double>(most));
    p.save();
    for (int i = 0; i < std::min(k, most); ++i) {
        // The shade fades inward: with k = 2 the outer line is black and the next is the base
        // colour at half strength.
        p.setPen(QPen(FxQColor(DarkenColorUnclamped(base, 1.0 - static_cast<double>(i) / k)), 1));
        p.drawLine(i, i, i, H);
        p.drawLine(i, i, W, i);
    }
    // the light side runs while i < width, one line more when width has a fraction
    for (int i = 0; i < lightLines; ++i) {
        // With width 2.5, k is 2 and i reaches 2, where the factor is 0 and the line has the plain
        // base colour.
        p.setPen(QPen(FxQColor(LightenColorUnclamped(base, 1.0 - static_cast<double>(i) / k)), 1));
        p.drawLine(W - i, i, W - i, H - i);
        p.drawLine(i, H - i, W - i, H - i);
    }
    p.restore();
}

void FloodFillToBlack(QImage& image, QPoint start, QRgb fill)
{
    // The rows are read as QRgb below, which needs a format of 32 bits per pixel.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) return;
    const int W = image.width();
    const int H = image.height();
    if (!image.rect().contains(start)) return;
    uchar* bits = image.bits(); // detaches once, not per row
    const qsizetype stride = image.bytesPerLine();
    auto row = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + stride * y); };
    // Alpha is ignored: a transparent black pixel is a border too.
    auto border = [](QRgb c) { return (c & 0xFFFFFF) == 0; };
    if (border(row(start.y())[start.x()])) return;
    // Filled pixels need their own marks, because a fill colour other than black would still look
    // open and be painted again without end.
    std::vector<uint8_t> done(static_cast<size_t>(W) * H, 0);
    auto open = [&](int x, int y) { return !done[size_t(y) * W + x] && !border(row(y)[x]); };
    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint s = seeds.back();
        seeds.pop_back();
        // An earlier span may have filled this seed since it was queued.
        if (!open(s.x(), s.y())) continue;
        int x0 = s.x();
        int x1 = s.x();
        while (x0 > 0 && open(x0 - 1, s.y())) --x0;
        while (x1 < W - 1 && open(x1 + 1, s.y())) ++x1;
        QRgb* line = row(s.y());
        for (int x = x0; x <= x1; ++x) {
            line[x] = fill;
            done[size_t(s.y()) * W + x] = 1;
        }
        // Queues one seed per open run in the rows above and below: if x = 2, 3 and 5 are open and
        // 4 is black, the seeds are 2 and 5.
        for (int y : {s.y() - 1, s.y() + 1}) {
            if (y < 0 || y >= H) continue;
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                const bool o = open(x, y);
                if (o && !inRun) seeds.emplace_back(x, y);
                inRun = o;
            }
        }
    }
}
