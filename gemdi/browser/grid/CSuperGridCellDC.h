#pragma once
// The drawing surface of one cell, as the grid's drawing hooks see it. Colours are 0x00bbggrr.

class CSuperGridCellDC {
public:
    virtual ~CSuperGridCellDC() = default;
    virtual int GetColumn() const = 0;
    // Fills the cell (column 0 from 2 pixels further left).
    virtual void FillCell(unsigned colour) = 0;
    virtual void SetTextColour(unsigned colour) = 0;
    // Font weight of the cell's text (100 to 900; 0 keeps the grid's font).
    virtual void SetFontWeight(int weight) { (void)weight; }
};
