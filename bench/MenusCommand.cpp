// zv_bench menus: the unified context menu of a class box and of a lifeline in diagrams of a generated model
// with N class boxes; each figure is the mean build time of one menu (build, merge, tidy) in milliseconds.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchDiagramModel.h"
#include "bench/ProcessStats.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMenu.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {

template <class T> T* firstOf(IDObject* owner)
{
    if (auto* found = dynamic_cast<T*>(owner)) return found;
    for (const auto& child : owner->aggregates())
        if (T* found = firstOf<T>(child.get())) return found;
    return nullptr;
}

// The classic entries a diagram view shows for an item.
CMenu classicEntries()
{
    CMenu classic;
    classic.AppendMenu(0, 38942, "Report Differences");
    classic.AppendMenu(0, 10595, "Browse from Here");
    return classic;
}

double menuMillis(UCMOrganizer& organizer, IDObject* item, IDObject* diagram, int rounds)
{
    CGEMenuHost::DynamicCommands commands;
    procstats::Stopwatch clock;
    for (int i = 0; i < rounds; ++i) {
        CMenu unified;
        CMenu classic = classicEntries();
        CGEMenuHost host(item, diagram, classicEntries(), commands);
        organizer.buildMenu(&unified, &host);
        organizer.mergeMenus(&classic, &unified);
        organizer.cleanupMenu(&unified);
    }
    return clock.seconds() * 1000.0 / rounds;
}

} // namespace

int runMenusCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "rounds"});
    const std::size_t elements = std::size_t(args.number("elements", 10000));
    const int rounds = int(args.number("rounds", 2000));
    std::unique_ptr<IProject> project(benchdiagram::makeProject(elements, benchdiagram::Side::Left));
    CGIClass* box = firstOf<CGIClass>(project.get());
    CGIChart* classChart = box ? box->GetChart() : nullptr;
    // A sequence diagram with one lifeline beside the class diagram.
    auto* msc = project->add(std::make_unique<IMSC>());
    msc->setName("Checkout");
    auto* chart = msc->add(std::make_unique<CGIMscChart>());
    auto* line = chart->add(std::make_unique<CGIMscColumnCR>());
    if (!box || !classChart) {
        std::fprintf(stderr, "zv_bench menus: no class box\n");
        return 1;
    }
    IAbsEnvironmentInterface environment(IAbsEnvironmentInterface::ZeltaVineEnvironment);
    UCMOrganizer organizer;
    std::printf("menu_class_box_ms: %.4f\n", menuMillis(organizer, box, classChart->getDiagram(), rounds));
    std::printf("menu_lifeline_ms: %.4f\n", menuMillis(organizer, line, msc, rounds));
    return 0;
}
