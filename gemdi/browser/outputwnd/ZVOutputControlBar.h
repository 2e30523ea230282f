#pragma once
// A docking bar of output windows: one tab per window, labelled with its title. The main frame
// has one with the three kinds and floats one more for each New Window.
#include <functional>
#include <memory>
#include <vector>

#include <QDockWidget>

#include "gemdi/browser/frame/IZVOutputBar.h"

class CZVDockOutputWindow;
class IZVDockOutputWindow;
class QTabWidget;

class ZVOutputControlBar : public QDockWidget, public IZVOutputBar {
public:
    explicit ZVOutputControlBar(const QString& title, QWidget* parent = nullptr);
    ~ZVOutputControlBar() override;

    // The main frame's bars: kind -1 makes the bar of the three kinds, a kind the floating bar of a
    // New Window, which starts with its first peer's text. onClosed runs, queued, once the user
    // closes the bar.
    static std::unique_ptr<ZVOutputControlBar> MakeForFrame(QWidget& frame, int kind,
                                                            std::function<void(ZVOutputControlBar*)> onClosed = {});

    // Adds a window of the kind as the last tab.
    bool AddWindow(enumZVOutpuWindow kind);
    CZVDockOutputWindow* GetDockWindow(enumZVOutpuWindow kind) const;
    QTabWidget* Tabs() const { return m_tabs; }

    // IZVOutputBar
    QDockWidget* GetDock() override { return this; }
    // The bar's first window of the kind; null when none.
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) override;
    void ActivateWindow(enumZVOutpuWindow kind) override;
    IZVDockOutputWindow* GetFocusedWindow() override;
    void PrintWindow(IZVDockOutputWindow* window) override;
    std::string GetTitle(enumZVOutpuWindow kind) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* m_tabs;
    std::vector<CZVDockOutputWindow*> m_windows;
    std::function<void(ZVOutputControlBar*)> m_onClosed;
};
