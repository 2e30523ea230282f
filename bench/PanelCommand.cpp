// zv_bench panel: one panel diagram of N knobs and sliders, each with a stored property string of
// every property, shown in a diagram view (offscreen): open_s (hosts made, their strings applied and
// the view painted), strings_s (the part of the open spent applying the stored strings), paint_s
// (every visible control repainted) and scroll_step_s (one scroll step, every host laid out again
// and the view painted), averaged; then paint_<kind>_s for each of the other control kinds
// (PanelPaintKinds.h).
#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/BenchGuiApp.h"
#include "bench/PanelPaintKinds.h"
#include "bench/ProcessStats.h"
#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CGEAXCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "platform/geditor/CGEControlHost.h"
#include "platform/geditor/CGEControlHosts.h"
#include "platform/geditor/CGEView.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {
constexpr int kCell = 3000;    // 1/100 mm: a knob of about 100 pixels and a gap
constexpr int kPerRow = 40;
constexpr int kScrollSteps = 20;

// The kind fills bits 16 upwards of the high half and n the low half, so different pairs give
// different ids while the version and variant bits stay in place: idOf(3, 7) is
// 0x7a7b000000034000, 0x8000000000000007. A kind must fit in 32 bits, or it would run into the
// leading digits.
QlId idOf(std::uint64_t kind, std::uint64_t n) { return QlId(0x7a7b000000004000ull | (kind << 16), 0x8000000000000000ull | n); }

// The owner takes the element, so the returned pointer is good only as long as the owner keeps it.
// The static cast relies on addAggregate handing back the element it was given.
template <class T> T* add(IDObject* owner, const QlId& id)
{
    auto element = std::make_unique<T>();
    // The id is set before the element is handed over, so the owner receives it under its final
    // id.
    element->qlxSetId(id);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

// The string of a knob or slider whose every property differs from its default.
std::string storedString(bool slider)
{
    CBubbleKnobCtrl control(slider);
    control.m_maximumValue = 10.0f;
    control.m_value = 5.0f;
    control.m_numberOfDivisions = 5;
    control.m_valueFormatString = QStringLiteral("%.1f");
    control.m_dotColor = 0x0000FF;
    control.GetFont() = COleFont(QStringLiteral("Courier"), 9.0, 700);
    return CGEAXManager::Instance()->GetPropertiesString(&control);
}

// The program's bridge, with the time its stored strings take summed up.
class CTimedHosting : public IGEAXCtrlInterface {
public:
    // The bridge is held by reference and has to outlive this object.
    explicit CTimedHosting(IGEAXCtrlInterface& bridge) : m_bridge(bridge) {}
    // Both sums run over the whole life of the object and are not reset between calls.
    double stringSeconds = 0.0;
    std::size_t strings = 0;

    CAxWindow* CreateAXWindow(IGEAXHost* host) override { return m_bridge.CreateAXWindow(host); }
    COleControl* CreateControl(IGEAXHost* host, const QRect* rect, QWidget* parent) override
    {
        return m_bridge.CreateControl(host, rect, parent);
    }
    void GetPropertyPages(std::vector<QWidget*>& pages, IGEAXHost* host) override { m_bridge.GetPropertyPages(pages, host); }
    void DestroyAXWindow(CAxWindow*& window) override { m_bridge.DestroyAXWindow(window); }
    COleControl* GetControlUnknown(CAxWindow* window) override { return m_bridge.GetControlUnknown(window); }
    std::string GetPropertiesString(COleControl* control) override { return m_bridge.GetPropertiesString(control); }
    // The one call that is measured; the other overrides only forward. The count lets the command
    // check that each control's string really went through here.
    void SetPropertiesString(COleControl* control, const std::string& text) override
    {
        procstats::Stopwatch watch;
        m_bridge.SetPropertiesString(control, text);
        stringSeconds += watch.seconds();
        ++strings;
    }
    void SetStringValue(CAxWindow* window, const char* text, const std::string& metaclass) override
    {
        m_bridge.SetStringValue(window, text, metaclass);
    }
    void SetBoolValue(CAxWindow* window, bool value, const std::string& metaclass) override
    {
        m_bridge.SetBoolValue(window, value, metaclass);
    }
    void SetDoubleValue(CAxWindow* window, double value, const std::string& metaclass) override
    {
        m_bridge.SetDoubleValue(window, value, metaclass);
    }

private:
    IGEAXCtrlInterface& m_bridge;
};

// Builds project, diagram, chart and controls in that order, each owned by the one before. The
// returned chart belongs to the project and must not be used after it.
CGIChart* makePanel(IProject& project, std::size_t controls)
{
    // Two strings serve all the controls, so making them costs the same for ten controls as for
    // ten thousand.
    const std::string knob = storedString(false), slider = storedString(true);
    auto* diagram = add<IPanelDiagram>(&project, idOf(1, 0));
    diagram->setName("Panel");
    auto* chart = add<CGIChart>(diagram, idOf(2, 0));
    for (std::size_t i = 0; i < controls; ++i) {
        auto* item = add<CGIControl>(chart, idOf(3, i));
        // Odd indexes are sliders: 1,000 controls make 500 knobs and 500 sliders.
        const bool isSlider = i % 2 == 1;
        item->setAttr("metaclassName", isSlider ? "Slider" : "Knob");
        item->SetFormatProperty(kControlPropertiesFormat, isSlider ? slider : knob);
        // Index 41 falls in column 1 of row 1 and, being odd, is a slider: its position is
        // "4000,4000,6646,5323". Boxes are 2646 wide in cells of 3000, which leaves a gap of 354.
        const int left = 1000 + kCell * int(i % kPerRow), top = 1000 + kCell * int(i / kPerRow);
        item->setAttr("position", std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 2646) +
                                      "," + std::to_string(top + (isSlider ? 1323 : 2646)));
    }
    return chart;
}
} // namespace

int runPanelCommand(const BenchArgs& args)
{
    args.allowOnly({"controls"});
    const std::size_t controls = std::size_t(args.number("controls", 1000));
    // With no controls the two count checks below would pass and the figures would measure an
    // empty panel.
    if (controls == 0) throw std::invalid_argument("--controls must be at least 1");

    // Qt needs the application object before the first widget, so this precedes the controls and
    // the view.
    BenchGuiApp app;
    // makePanel reaches the manager through Instance() to write its strings, so registration comes
    // first.
    CGEAXManager::Register();
    IProject project;
    project.setName("Panel");
    CGIChart* chart = makePanel(project, controls);
    // Set up before the chart is opened, so that the strings applied during the opening are
    // counted and timed.
    CTimedHosting hosting(*CGEAXManager::Instance());

    auto view = std::make_unique<CGEView>();
    view->resize(1000, 700);
    view->show();
    // Handles the events of showing the empty view now, to keep them out of the opening time.
    QApplication::processEvents();
    procstats::Stopwatch open;
    view->SetGIChart(chart);
    // grab() renders at once instead of leaving the paint to the event loop, so the first paint
    // falls within open_s.
    view->grab();
    const double openSeconds = open.seconds();
    // A control without a host would make the opening look faster than it is, so a mismatch ends
    // the run before any figure is printed.
    if (view->GetControlHosts().Count() != controls) {
        std::fprintf(stderr, "zv_bench panel: %zu hosts for %zu controls\n", view->GetControlHosts().Count(), controls);
        return 1;
    }
    if (hosting.strings != controls) {
        std::fprintf(stderr, "zv_bench panel: %zu stored strings for %zu controls\n", hosting.strings, controls);
        return 1;
    }

    procstats::Stopwatch paint;
    std::size_t painted = 0;
    for (CGIObject* object : chart->GetElementList()) {
        CGEControlHost* host = view->GetControlHosts().Find(dynamic_cast<CGIControl*>(object));
        auto* control = host ? dynamic_cast<CGEAXCtrl*>(host->GetControl()) : nullptr;
        // Items without a host, controls of another class and controls out of sight are passed
        // over. The figure is thus the total for the painted ones, and the visible count printed
        // with it gives the time per control.
        if (!control || !control->IsVisibleInEditor()) continue;
        control->Refresh();
        ++painted;
    }
    const double paintSeconds = paint.seconds();

    QScrollBar* bar = view->GetGraphicsView()->verticalScrollBar();
    procstats::Stopwatch scroll;
    for (int i = 0; i < kScrollSteps; ++i) {
        // QScrollBar keeps the value within its range, so a panel short enough to reach the end
        // stops moving there.
        bar->setValue(bar->value() + bar->singleStep());
        // repaint() paints immediately; update() would merge the steps into one later paint
        // outside the clock.
        view->GetGraphicsView()->viewport()->repaint();
    }
    const double scrollSeconds = scroll.seconds() / kScrollSteps;

    bench::figure("controls", std::uint64_t(controls));
    bench::figure("visible", std::uint64_t(painted));
    bench::figure("open_s", openSeconds);
    bench::figure("strings_s", hosting.stringSeconds);
    bench::figure("paint_s", paintSeconds);
    bench::figure("scroll_step_s", scrollSeconds);
    benchPanelPaintKinds();
    // The view goes while the chart it shows and the application are still alive.
    view.reset();
    return 0;
}
