#pragma once
// Colours kept as 0x00bbggrr below the windows, as QColor in them.
#include <QColor>

inline QColor FromColourRef(unsigned c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

inline unsigned ToColourRef(const QColor& c)
{
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

// Tree lines, expander frame, expander sign and fill.
inline constexpr unsigned kGridTreeLineColour = 0xC0C0C0;
inline constexpr unsigned kGridExpanderFrameColour = 0xC6C6C6;
inline constexpr unsigned kGridExpanderSignColour = 0x000000;
inline constexpr unsigned kGridExpanderFillColour = 0xFFFFFF;
