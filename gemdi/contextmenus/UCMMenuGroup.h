#pragma once
// The groups of a unified context menu, in the values the records carry. Any other value hides a record.
enum UCMMenuGroup : unsigned {
    General = 0,
    AddNew = 1,
    Edit = 2,
    Navigate = 4,
    Element = 8,
    Unit = 16,
    Code = 32,
    Display = 64,
    Classic = 128,
    Environment = 256,
};
