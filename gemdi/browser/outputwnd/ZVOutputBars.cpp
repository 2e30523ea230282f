/*
 * Docks one hidden bar with three output windows in the frame and floats a further one-window bar
 * on request. The floating bars are listed in m_extra; lookups by kind and ShowOutputWindow use
 * the main bar alone.
 */
#include "gemdi/browser/outputwnd/ZVOutputBars.h"

#include <algorithm>

#include <QMainWindow>
#include <QTabWidget>

#include "gemdi/browser/output/ZVOutputKinds.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"
#include "gemdi/res/ZVStringTable.h"

namespace {
constexpr unsigned kOutputWindowTitle = 49784;   // "Output Window"
}

ZVOutputBars::ZVOutputBars(QMainWindow& frame)
    : m_frame(frame), m_main(new ZVOutputControlBar(QString::fromUtf8(ZVStringTable::get(kOutputWindowTitle).data()), &frame))
{
    m_main->setObjectName("ZVOutputControlBar");
    for (auto kind : {enumZVOutpuWindow::DiffReport, enumZVOutpuWindow::MergeActivityLog, enumZVOutpuWindow::MergeReport})
        m_main->AddWindow(kind);
    frame.addDockWidget(Qt::BottomDockWidgetArea, m_main);
    m_main->hide();
}

ZVOutputBars::~ZVOutputBars()
{
    // The loop runs over a copy, so a change to m_extra during a delete cannot upset the
    // iteration.
    for (ZVOutputControlBar* bar : std::vector<ZVOutputControlBar*>(m_extra)) {
        bar->SetOnDestroyed(nullptr);
        delete bar;
    }
    m_extra.clear();
    delete m_main;
}

intptr_t ZVOutputBars::OnNewOutputBar(uintptr_t kind)
{
    // The value is unsigned, so a -1 sent as the kind arrives as the largest uintptr_t and is
    // refused here too.
    if (kind >= uintptr_t(ZVOutputKinds::Count)) return 0;
    const auto outputKind = enumZVOutpuWindow(kind);
    auto* bar = new ZVOutputControlBar(QString::fromUtf8(ZVOutputKinds::title(outputKind).data()), &m_frame);
    bar->setObjectName("ZVOutputControlBarFloating");
    bar->AddWindow(outputKind);
    bar->SetOnDestroyed([this](ZVOutputControlBar* gone) { RemoveExtraOutputBar(gone); });
    bar->setAttribute(Qt::WA_DeleteOnClose);
    m_frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
    bar->setFloating(true);
    bar->show();
    m_extra.push_back(bar);
    return 0;
}

void ZVOutputBars::RemoveExtraOutputBar(ZVOutputControlBar* bar)
{
    // Compares addresses without dereferencing, so a bar already being destroyed can be passed; an
    // unlisted one changes nothing.
    m_extra.erase(std::remove(m_extra.begin(), m_extra.end(), bar), m_extra.end());
}

IZVDockOutputWindow* ZVOutputBars::GetOutputWindow(enumZVOutpuWindow kind) const { return m_main->GetOutputWindow(kind); }

void ZVOutputBars::ShowOutputWindow(enumZVOutpuWindow kind)
{
    if (CZVDockOutputWindow* window = m_main->GetDockWindow(kind)) window->ShowInBar();
}
