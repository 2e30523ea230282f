/*
 * Owns one in-memory output window for each of three kinds, all made in the constructor, and finds
 * them by kind without a widget.
 */
#include "gemdi/browser/outputwnd/ZVMemoryOutputBar.h"

#include "gemdi/browser/output/CZVMemoryOutputWindow.h"
#include "gemdi/browser/output/ZVOutputKinds.h"

ZVMemoryOutputBar::ZVMemoryOutputBar()
{
    // The kinds of the main frame's bar, in its order.
    for (auto kind : {enumZVOutpuWindow::DiffReport, enumZVOutpuWindow::MergeActivityLog, enumZVOutpuWindow::MergeReport})
        m_windows.push_back(std::make_unique<CZVMemoryOutputWindow>(kind));
}

ZVMemoryOutputBar::~ZVMemoryOutputBar() = default;

// The bar keeps ownership of the answer; a kind that has no window gives null.
IZVDockOutputWindow* ZVMemoryOutputBar::GetOutputWindow(enumZVOutpuWindow kind)
{
    for (const auto& window : m_windows)
        if (window->GetKind() == kind) return window.get();
    return nullptr;
}

std::string ZVMemoryOutputBar::GetTitle(enumZVOutpuWindow kind) { return std::string(ZVOutputKinds::title(kind)); }
