/*
 * Shows a busy bar in the status line while a scope object is alive, repainting it from progress
 * ticks. Constructor and destructor count nesting in one process-wide State: the first scope
 * installs a BusyMeter and remembers the meter it displaces, and the last one puts that meter
 * back. Inner scopes change only the depth.
 */
#include "gemdi/browser/frame/ZeltaVineProgressMeterEnterExit.h"

#include "platform/fx/IEnvironmentInterface.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

#include <memory>

namespace {

class BusyMeter : public IQLXZeltaVineProgressMeter {
public:
    explicit BusyMeter(const std::string& text)
    {
        IEnvironmentGUIInterface_Classic* gui = IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface();
        QStatusBar* status = gui ? gui->GetStatusBar() : nullptr;
        if (status) {
            const QWidget* pane = status->findChild<QWidget*>("StatusPane1");
            const int right = pane ? pane->geometry().left() - 50 : status->width() - 50;
            // The status bar is the parent and may delete the bar first; the QPointer then turns
            // null and the destructor deletes nothing.
            m_bar = new QProgressBar(status);
            m_bar->setObjectName("StatusBusyBar");
            m_bar->setRange(0, 0);
            m_bar->setTextVisible(false);
            if (!text.empty()) m_bar->setFormat(QString::fromStdString(text));
            // With StatusPane1 at x 400, right is 350 and the width 347; the minimums keep at
            // least 10 by 8 pixels.
            m_bar->setGeometry(3, 2, std::max(right - 3, 10), std::max(status->height() - 4, 8));
            m_bar->show();
            m_bar->raise();
        }
        m_clock.start();
    }
    ~BusyMeter() override { delete m_bar.data(); }
    int repaints = 0;

protected:
    void onTick(std::uint32_t, std::uint64_t) override
    {
        if (!m_bar || m_clock.elapsed() < ZeltaVineProgressMeterEnterExit::kRepaintMs) return;
        m_clock.restart();
        // repaint() paints at once, while update() would wait for an event loop that a long step
        // may not reach.
        m_bar->repaint();
        ++repaints;
    }

private:
    QPointer<QProgressBar> m_bar;
    QElapsedTimer m_clock;
};

struct State {
    int depth = 0;
    int repaints = 0;
    int opened = 0;
    std::unique_ptr<BusyMeter> meter;
    IQLXZeltaVineProgressMeter* previous = nullptr;
};
State& state()
{
    static State s;
    return s;
}

} // namespace

ZeltaVineProgressMeterEnterExit::ZeltaVineProgressMeterEnterExit(const std::string& text)
{
    State& s = state();
    if (s.depth++ > 0) return;
    ++s.opened;
    s.previous = IQLXZeltaVineProgressMeter::installed();
    s.meter = std::make_unique<BusyMeter>(text);
    s.repaints = 0;
    IQLXZeltaVineProgressMeter::install(s.meter.get());
}

ZeltaVineProgressMeterEnterExit::~ZeltaVineProgressMeterEnterExit()
{
    State& s = state();
    if (--s.depth > 0) return;
    // The earlier meter goes back before the BusyMeter is destroyed, so the installed pointer
    // never dangles; the count is saved for Repaints().
    IQLXZeltaVineProgressMeter::install(s.previous);
    s.repaints = s.meter ? s.meter->repaints : 0;
    s.meter.reset();
}

int ZeltaVineProgressMeterEnterExit::Depth() { return state().depth; }
int ZeltaVineProgressMeterEnterExit::Opened() { return state().opened; }

int ZeltaVineProgressMeterEnterExit::Repaints()
{
    const State& s = state();
    return s.meter ? s.meter->repaints : s.repaints;
}
