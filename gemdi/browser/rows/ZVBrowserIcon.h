#pragma once
// The difference and decision icons of the browser and the attribute grid, with their texts,
// and the colours of the image columns that show them.
#include <cstdint>
#include <string>

namespace ZVBrowserIcon {
enum : int {
    None = -1,
    AddedLeft = 0,
    AddedRight = 1,
    DeletedLeft = 2,
    DeletedRight = 3,
    ModifiedLeft = 4,
    ModifiedRight = 5,
    ModifiedBothNoConflict = 6,
    DeletedLeftModifiedRight = 7,
    ModifiedLeftDeletedRight = 8,
    ModifiedBoth = 9,
    Undecided = 10,
    AutoIncludedLeft = 11,
    AutoIncludedRight = 12,
    AutoExcludedLeft = 13,
    AutoExcludedRight = 14,
    ManualIncludedLeft = 15,
    ManualIncludedRight = 16,
    ManualExcludedLeft = 17,
    ManualExcludedRight = 18,
    MergedAutomatically = 19,
    MergedManually = 20,
    NestedDifferences = 21,
    Count = 23   // pictures in the strip; the last one has no meaning
};

// The explanation of an icon; empty for an index without one.
std::string text(int icon);

// Image-column background: button face and window blended 1 : 2; its vertical line: button face and
// window text blended 3 : 1 (0x00bbggrr).
std::uint32_t columnBackground(std::uint32_t buttonFace, std::uint32_t window);
std::uint32_t columnLine(std::uint32_t buttonFace, std::uint32_t windowText);
} // namespace ZVBrowserIcon
