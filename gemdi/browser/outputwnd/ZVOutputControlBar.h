#pragma once
// A docking bar of output windows: one tab per window, labelled with its title. The main frame
// has one with the three kinds and floats one more for each New Window.
#include <functional>
#include <vector>

#include <QDockWidget>

#include "gemdi/browser/IZeltaVineEnvInterface.h"

class CZVDockOutputWindow;
class IZVDockOutputWindow;
class QTabWidget;

class ZVOutputControlBar : public QDockWidget {
public:
    explicit ZVOutputControlBar(const QString& title, QWidget* parent = nullptr);
    ~ZVOutputControlBar() override;

    // Adds a window of the kind as the last tab.
    bool AddWindow(enumZVOutpuWindow kind);
    // The bar's first window of the kind; null when none.
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) const;
    CZVDockOutputWindow* GetDockWindow(enumZVOutpuWindow kind) const;
    QTabWidget* Tabs() const { return m_tabs; }
    // Told when the bar is destroyed (the frame's list of floating bars).
    void SetOnDestroyed(std::function<void(ZVOutputControlBar*)> onDestroyed) { m_onDestroyed = std::move(onDestroyed); }

private:
    QTabWidget* m_tabs;
    std::vector<CZVDockOutputWindow*> m_windows;
    std::function<void(ZVOutputControlBar*)> m_onDestroyed;
};
