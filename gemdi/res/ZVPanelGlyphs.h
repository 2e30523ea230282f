#pragma once
// The glyph pictures of the panel displays: seven-segment strips 427..436 with the samples
// 437..441, and dot-matrix sheets 357..383.
#include <map>

#include <QImage>

void ZVAddGlyphPictures(std::map<int, QImage>& pictures);
