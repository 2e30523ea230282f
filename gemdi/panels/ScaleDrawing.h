#pragma once
// Drawing pieces the gauge, the meter and the level indicator share: the unclamped colour
// functions, truncation that never converts a non-finite value, arcs by angle, the sunken bevel.
#include <cstdint>

#include <vector>

#include <QColor>
#include <QPointF>
#include <QString>
#include <QPoint>

class QFont;
class QImage;
class QPainter;

// Each channel c becomes trunc(c x (1 - f)), and trunc((255 - c) x f + c); f is used as given.
uint32_t DarkenColorUnclamped(uint32_t rgb, double f);
uint32_t LightenColorUnclamped(uint32_t rgb, double f);

// v raised to lo (also when v is not a number), then lowered to hi.
template <class T>
void ClampScaleValue(T& v, T lo, T hi)
{
    if (!(v >= lo)) v = lo;
    if (v > hi) v = hi;
}

// trunc(v) when v is finite and fits an int; otherwise the fallback.
int TruncOr(double v, int fallback = 0);

// The circle of radius r around (cx, cy) drawn counter-clockwise from angle `from` to angle `to`
// (degrees, y downward); a sweep of a whole number of turns draws the whole circle.
void DrawArcDegrees(QPainter& p, double cx, double cy, double r, double from, double to);

// A coloured zone of a scale: the angle its arcs end at (degrees) and its colour, 0x00bbggrr.
struct SScaleZone {
    double to = 0;
    uint32_t rgb = 0;
};
// The zones as 2-pixel arcs from angle `from` to each zone's end, a ring every 2 pixels from
// radius r0 out to r1 (no further than 1 << 14 beyond r0); at each radius the zones in order.
void DrawScaleZones(QPainter& p, double cx, double cy, double r0, double r1, double from,
                    const std::vector<SScaleZone>& zones);

// Each text with its top left at its place (truncated), in the font and colour.
void DrawScaleLabels(QPainter& p, const QFont& font, const QColor& colour, const std::vector<QString>& texts,
                     const std::vector<QPointF>& places);

// A sunken bevel of trunc(width) lines per side, dark at the outer left and top, light at the
// outer right and bottom; nothing below one line.
void DrawSunkenBevel(QPainter& p, int W, int H, double width, uint32_t base);

// Paints with fill every pixel connected (4-neighbours) to start that is not black, up to the black
// borders; nothing when start is black or outside. Iterative: no image size exhausts the stack.
void FloodFillToBlack(QImage& image, QPoint start, QRgb fill);
