#include "gemdi/panels/PanelDisplayGrid.h"

#include <algorithm>
#include <cmath>

namespace {
int scaled(int v, float zoom)
{
    const double s = static_cast<double>(v) * zoom;
    return std::isfinite(s) ? static_cast<int>(std::clamp(s, -1.0e9, 1.0e9)) : v;
}
} // namespace

SDisplayGrid::SDisplayGrid(const QRect& bounds, float zoomX, float zoomY, int cellWidth, int cellHeight)
    : m_cellWidth(cellWidth), m_cellHeight(cellHeight)
{
    // a QRect's right and bottom are inclusive: the exclusive edges are left + width, top + height
    right = scaled(bounds.x() + bounds.width(), zoomX);
    bottom = scaled(bounds.y() + bounds.height(), zoomY);
    const int columns = (right - bounds.x()) / cellWidth;
    const int rows = (bottom - bounds.y()) / cellHeight;
    // capped, so that no control size makes the padded text huge
    cells = static_cast<int>(std::min<int64_t>(int64_t{std::max(rows, 1)} * std::max(columns, 1), 1 << 20));
}

void SDisplayGrid::Advance()
{
    x = static_cast<int16_t>(x + m_cellWidth);
    if (x + m_cellWidth > right) {
        y += m_cellHeight;
        if (y + m_cellHeight <= bottom) x = 0;
    }
}
