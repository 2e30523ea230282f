// zv_bench panel: one panel diagram of N knobs and sliders shown in a diagram view (offscreen):
// open_s (hosts made and the view painted), paint_s (every visible control repainted) and
// scroll_step_s (one scroll step, every host laid out again and the view painted), averaged; then
// paint_<kind>_s for each of the other control kinds (PanelPaintKinds.h).
#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/BenchGuiApp.h"
#include "bench/PanelPaintKinds.h"
#include "bench/ProcessStats.h"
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

QlId idOf(std::uint64_t kind, std::uint64_t n) { return QlId(0x7a7b000000004000ull | (kind << 16), 0x8000000000000000ull | n); }

template <class T> T* add(IDObject* owner, const QlId& id)
{
    auto element = std::make_unique<T>();
    element->qlxSetId(id);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

CGIChart* makePanel(IProject& project, std::size_t controls)
{
    auto* diagram = add<IPanelDiagram>(&project, idOf(1, 0));
    diagram->setName("Panel");
    auto* chart = add<CGIChart>(diagram, idOf(2, 0));
    for (std::size_t i = 0; i < controls; ++i) {
        auto* item = add<CGIControl>(chart, idOf(3, i));
        const bool slider = i % 2 == 1;
        item->setAttr("metaclassName", slider ? "Slider" : "Knob");
        const int left = 1000 + kCell * int(i % kPerRow), top = 1000 + kCell * int(i / kPerRow);
        item->setAttr("position", std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 2646) +
                                      "," + std::to_string(top + (slider ? 1323 : 2646)));
    }
    return chart;
}
} // namespace

int runPanelCommand(const BenchArgs& args)
{
    args.allowOnly({"controls"});
    const std::size_t controls = std::size_t(args.number("controls", 1000));
    if (controls == 0) throw std::invalid_argument("--controls must be at least 1");

    BenchGuiApp app;
    CGEAXManager::Register();
    IProject project;
    project.setName("Panel");
    CGIChart* chart = makePanel(project, controls);

    auto view = std::make_unique<CGEView>();
    view->resize(1000, 700);
    view->show();
    QApplication::processEvents();
    procstats::Stopwatch open;
    view->SetGIChart(chart);
    view->grab();
    const double openSeconds = open.seconds();
    if (view->GetControlHosts().Count() != controls) {
        std::fprintf(stderr, "zv_bench panel: %zu hosts for %zu controls\n", view->GetControlHosts().Count(), controls);
        return 1;
    }

    procstats::Stopwatch paint;
    std::size_t painted = 0;
    for (CGIObject* object : chart->GetElementList()) {
        CGEControlHost* host = view->GetControlHosts().Find(dynamic_cast<CGIControl*>(object));
        auto* control = host ? dynamic_cast<CGEAXCtrl*>(host->GetControl()) : nullptr;
        if (!control || !control->IsVisibleInEditor()) continue;
        control->Refresh();
        ++painted;
    }
    const double paintSeconds = paint.seconds();

    QScrollBar* bar = view->GetGraphicsView()->verticalScrollBar();
    procstats::Stopwatch scroll;
    for (int i = 0; i < kScrollSteps; ++i) {
        bar->setValue(bar->value() + bar->singleStep());
        view->GetGraphicsView()->viewport()->repaint();
    }
    const double scrollSeconds = scroll.seconds() / kScrollSteps;

    bench::figure("controls", std::uint64_t(controls));
    bench::figure("visible", std::uint64_t(painted));
    bench::figure("open_s", openSeconds);
    bench::figure("paint_s", paintSeconds);
    bench::figure("scroll_step_s", scrollSeconds);
    benchPanelPaintKinds();
    view.reset();
    return 0;
}
