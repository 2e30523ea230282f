#include "platform/fx/FxSystemColors.h"

namespace {
constexpr SFxSystemColor kTable[FX_SYSTEM_COLOR_COUNT + 1] = {
    {0x80000000, 48188, 0x00C8C8C8}, // scroll bars
    {0x80000001, 48189, 0x00A56E3A}, // desktop
    {0x80000002, 48190, 0x00D1B499}, // active title bar
    {0x80000003, 48191, 0x00DBCDBF}, // inactive title bar
    {0x80000004, 48192, 0x00F0F0F0}, // menu bar
    {0x80000005, 48193, 0x00FFFFFF}, // window background
    {0x80000006, 48194, 0x00646464}, // window frame
    {0x80000007, 48195, 0x00000000}, // menu text
    {0x80000008, 48196, 0x00000000}, // window text
    {0x80000009, 48197, 0x00000000}, // active title bar text
    {0x8000000A, 48198, 0x00B4B4B4}, // active border
    {0x8000000B, 48199, 0x00FCF7F4}, // inactive border
    {0x8000000C, 48200, 0x00ABABAB}, // application workspace
    {0x8000000D, 48201, 0x00D77800}, // highlight
    {0x8000000E, 48202, 0x00FFFFFF}, // highlight text
    {0x8000000F, 48203, 0x00F0F0F0}, // button face
    {0x80000010, 48204, 0x00A0A0A0}, // button shadow
    {0x80000011, 48205, 0x006D6D6D}, // disabled text
    {0x80000012, 48206, 0x00000000}, // button text
    {0x80000013, 48207, 0x00000000}, // inactive title bar text
    {0x80000014, 65171, 0x00FFFFFF}, // button highlight
    {0x80000015, 65172, 0x00696969}, // button dark shadow
    {0x80000016, 50084, 0x00E3E3E3}, // button light shadow
    {0x80000017, 50085, 0x00000000}, // tooltip text
    {0x80000018, 50086, 0x00E1FFFF}, // tooltip
    {0, 0, 0},
};
} // namespace

const SFxSystemColor* FxSystemColors() { return kTable; }

bool TranslateColor(OLE_COLOR color, uint32_t& rgb)
{
    rgb = 0;
    const uint32_t high = color & 0xFF000000u;
    if (high == 0) {
        rgb = color;
        return true;
    }
    if (high == 0x80000000u) {
        const uint32_t index = color & 0x00FFFFFFu;
        if (index < static_cast<uint32_t>(FX_SYSTEM_COLOR_COUNT)) {
            rgb = kTable[index].rgb;
            return true;
        }
    }
    return false;
}

uint32_t TranslateColor(OLE_COLOR color)
{
    uint32_t rgb = 0;
    TranslateColor(color, rgb);
    return rgb;
}

QColor FxQColor(uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

uint32_t FxRGB(int r, int g, int b)
{
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) | (static_cast<uint32_t>(b & 0xFF) << 16);
}
