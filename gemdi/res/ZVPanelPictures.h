#pragma once
// The panel controls' pictures, keyed by their bitmap resource ids and drawn here once: the switch
// pairs, the 13 x 13 LED lamps, the seven-segment glyph strips with their page samples and the
// dot-matrix glyph sheets. Needs a running QGuiApplication (fonts are not used).
#include <QImage>
#include <QPoint>

// The picture of a resource id; a null image for an id without one.
const QImage& ZVPanelPicture(int id);

// Seven-segment strips: 91 cells of this size for the characters 32 to 122.
inline constexpr int ZV_SEGMENT_CELL_WIDTH = 20;
inline constexpr int ZV_SEGMENT_CELL_HEIGHT = 30;
// A pixel inside segment 0..6 (a top, b upper right, c lower right, d bottom, e lower left, f upper
// left, g middle) of a cell, for strips with heavy segments or not.
QPoint ZVSegmentProbe(int segment, bool heavy);
// The segments (bit i = segment i) lit for a character of a strip; 0 outside 32..122.
int ZVSegmentsOf(int character);

// Dot-matrix glyphs: 5 x 7 dots; bit r of column byte c lights row r (top row 0).
const unsigned char* ZVMatrixGlyph(int character); // null outside 32..127
// The centre of dot (column, row) in a cell of the given width.
QPoint ZVMatrixDotCentre(int cellWidth, int column, int row);
