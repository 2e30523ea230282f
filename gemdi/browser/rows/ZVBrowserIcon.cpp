/*
 * Turns an icon number into its explanation by indexing a table of string ids, and mixes the
 * image-column colours from system colours passed in by the caller.
 */
#include "gemdi/browser/rows/ZVBrowserIcon.h"

#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/res/ZVStringTable.h"

namespace ZVBrowserIcon {
std::string text(int icon)
{
    // The order must follow the icon enum: ModifiedBothNoConflict is 6 and so takes the seventh
    // id, 28049.
    static constexpr unsigned ids[] = {28029, 28030, 28031, 28032, 28033, 28034, 28049, 28035, 28036, 28037, 28038,
                                       28039, 28040, 28041, 28042, 28043, 28044, 28045, 28046, 28048, 28047, 28051};
    // Keeps None (-1) and the last picture (22) from indexing outside the 22 ids.
    if (icon < 0 || icon > NestedDifferences) return {};
    return std::string(ZVStringTable::get(ids[icon]));
}

std::uint32_t columnBackground(std::uint32_t buttonFace, std::uint32_t window)
{
    return blendColors(buttonFace, window, 1, 2);
}

std::uint32_t columnLine(std::uint32_t buttonFace, std::uint32_t windowText)
{
    return blendColors(buttonFace, windowText, 3, 1);
}
} // namespace ZVBrowserIcon
