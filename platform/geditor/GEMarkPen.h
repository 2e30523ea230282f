#pragma once
// The editor's colours and line styles: 0x00bbggrr as QColor, the line-style codes as pen styles.
#include <QColor>
#include <cstdint>

inline QColor geColour(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; others solid.
inline Qt::PenStyle gePenStyle(int lineStyle)
{
    switch (lineStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}
