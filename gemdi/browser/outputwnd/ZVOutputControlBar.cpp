#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"

#include <QTabWidget>

#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"

ZVOutputControlBar::ZVOutputControlBar(const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_tabs(new QTabWidget(this))
{
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    setWidget(m_tabs);
}

ZVOutputControlBar::~ZVOutputControlBar()
{
    // The windows go before the bar's own widgets, so no mirroring reaches a window half destroyed.
    for (CZVDockOutputWindow* window : m_windows) delete window;
    m_windows.clear();
    if (m_onDestroyed) m_onDestroyed(this);
}

bool ZVOutputControlBar::AddWindow(enumZVOutpuWindow kind)
{
    auto* window = new CZVDockOutputWindow(kind, m_tabs);
    m_windows.push_back(window);
    m_tabs->addTab(window, QString::fromStdString(window->GetTitle()));
    m_tabs->setCurrentIndex(0);
    return true;
}

CZVDockOutputWindow* ZVOutputControlBar::GetDockWindow(enumZVOutpuWindow kind) const
{
    for (CZVDockOutputWindow* window : m_windows)
        if (window->GetKind() == kind) return window;
    return nullptr;
}

IZVDockOutputWindow* ZVOutputControlBar::GetOutputWindow(enumZVOutpuWindow kind) const { return GetDockWindow(kind); }
