#pragma once
// What the main frame needs of an output bar (the output windows make them): its dock widget, its
// windows by kind and the focused tab.
#include <functional>
#include <memory>

#include "gemdi/browser/IZeltaVineEnvInterface.h"

class QDockWidget;
class CZVMainFrame;

class IZVOutputBar {
public:
    virtual ~IZVOutputBar() = default;
    virtual QDockWidget* GetDock() = 0;
    // The bar's window of that kind, or null.
    virtual IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) = 0;
    // Brings that window's tab to the front.
    virtual void ActivateWindow(enumZVOutpuWindow kind) = 0;
    // The active tab's window when the keyboard focus is inside the bar's tabs, else null.
    virtual IZVDockOutputWindow* GetFocusedWindow() = 0;
    // Prints the window (its print command).
    virtual void PrintWindow(IZVDockOutputWindow* window) = 0;
    virtual std::string GetTitle(enumZVOutpuWindow kind) = 0;
};

// Makes the main output bar (kind -1: the three windows) or a bar of one window; null when it fails.
using ZVOutputBarFactory = std::function<std::unique_ptr<IZVOutputBar>(CZVMainFrame& frame, int kind)>;
