#pragma once
// The main frame's output bars: the main bar with the three kinds (0, 1, 2) docked at the bottom
// and hidden, and a floating bar for each New Window (WM_ZV_NEW_OUTPUT_BAR with the kind). The
// frame makes one with Install and forwards the message and its environment calls here.
#include <cstdint>
#include <memory>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"

class QMainWindow;
class ZVOutputControlBar;

class ZVOutputBars {
public:
    explicit ZVOutputBars(QMainWindow& frame);
    ~ZVOutputBars();
    ZVOutputBars(const ZVOutputBars&) = delete;
    ZVOutputBars& operator=(const ZVOutputBars&) = delete;

    static std::unique_ptr<ZVOutputBars> Install(QMainWindow& frame) { return std::make_unique<ZVOutputBars>(frame); }

    ZVOutputControlBar* MainBar() const { return m_main; }
    const std::vector<ZVOutputControlBar*>& ExtraBars() const { return m_extra; }
    // WM_ZV_NEW_OUTPUT_BAR: a floating bar with one new window of the kind; answers 0.
    intptr_t OnNewOutputBar(uintptr_t kind);
    void RemoveExtraOutputBar(ZVOutputControlBar* bar);

    // The environment interface's calls: the main bar's window of the kind, and showing it.
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) const;
    void ShowOutputWindow(enumZVOutpuWindow kind);

private:
    QMainWindow& m_frame;
    ZVOutputControlBar* m_main;
    std::vector<ZVOutputControlBar*> m_extra;
};
