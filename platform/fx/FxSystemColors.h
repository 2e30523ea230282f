#pragma once
// The system colours: 0x80000000 + i names system colour i of this one table of 25 (the colour
// picker lists the same entries). Colours are 0x00bbggrr.
#include <cstdint>

#include <QColor>

#include "platform/fx/COleVariant.h"

struct SFxSystemColor {
    OLE_COLOR value;   // 0x80000000 + index
    unsigned stringId; // the name's string in the string table
    uint32_t rgb;      // the colour it stands for, 0x00bbggrr
};

inline constexpr int FX_SYSTEM_COLOR_COUNT = 25;

// The 25 entries, then one with value 0 that ends the table.
const SFxSystemColor* FxSystemColors();

// The plain colour of an OLE colour: a plain 0x00bbggrr as it is, a system colour from the table.
// False (rgb 0) for a system index outside the table or any other high byte.
bool TranslateColor(OLE_COLOR color, uint32_t& rgb);
// As above; black when the colour does not translate.
uint32_t TranslateColor(OLE_COLOR color);

QColor FxQColor(uint32_t rgb); // 0x00bbggrr -> QColor
uint32_t FxRGB(int r, int g, int b);
