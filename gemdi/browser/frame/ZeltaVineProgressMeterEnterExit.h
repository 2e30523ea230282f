#pragma once
// The scope of a comparison step that ticks the comparison progress meter: while the outermost one
// is open, the status line shows a busy bar that repaints at most every 100 ms as ticks arrive.
// Without the program's status bar it only counts.
#include <string>

class ZeltaVineProgressMeterEnterExit {
public:
    explicit ZeltaVineProgressMeterEnterExit(const std::string& text = {});
    ~ZeltaVineProgressMeterEnterExit();
    ZeltaVineProgressMeterEnterExit(const ZeltaVineProgressMeterEnterExit&) = delete;
    ZeltaVineProgressMeterEnterExit& operator=(const ZeltaVineProgressMeterEnterExit&) = delete;

    // Open scopes now.
    static int Depth();
    // Repaints of the busy bar since the outermost scope opened.
    static int Repaints();
    // Outermost scopes opened so far in the process.
    static int Opened();
    static constexpr int kRepaintMs = 100;
};
