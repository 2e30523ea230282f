#pragma once
// The output bar of a frame that is never shown (a batch run's): the three windows keep their texts
// in memory, mirrored to their peers and written to the log files as every window's are, with no
// dock or text control to show them.
#include <memory>
#include <vector>

#include "gemdi/browser/frame/IZVOutputBar.h"

class CZVMemoryOutputWindow;

class ZVMemoryOutputBar : public IZVOutputBar {
public:
    ZVMemoryOutputBar();
    ~ZVMemoryOutputBar() override;

    QDockWidget* GetDock() override { return nullptr; }
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) override;
    void ActivateWindow(enumZVOutpuWindow) override {}
    IZVDockOutputWindow* GetFocusedWindow() override { return nullptr; }
    void PrintWindow(IZVDockOutputWindow*) override {}
    std::string GetTitle(enumZVOutpuWindow kind) override;

private:
    std::vector<std::unique_ptr<CZVMemoryOutputWindow>> m_windows;
};
