#pragma once
// Which navigation commands the selection allows, recomputed on every selection change.
struct ZVBrowserNavFlags {
    bool firstLast = false;
    bool nextDiff = false;
    bool prevDiff = false;
    bool nextConflict = false;
    bool prevConflict = false;
};
