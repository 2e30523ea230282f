#pragma once
// The cell grid of the panel displays: how many cells of a size fill the control at its zoom, and
// the walk from cell to cell (left to right, then the next row while one fits).
#include <cstdint>

#include <QRect>

struct SDisplayGrid {
    SDisplayGrid(const QRect& bounds, float zoomX, float zoomY, int cellWidth, int cellHeight);
    // Moves past the cell at (x, y).
    void Advance();

    int right = 0;
    int bottom = 0;
    int cells = 1;
    int16_t x = 0; // kept in 16 bits
    int y = 0;

private:
    int m_cellWidth;
    int m_cellHeight;
};
