// zv_bench menus: the unified context menu of a class box, a package box, a comment and a lifeline in diagrams
// of a generated model with N class boxes; the browser menus of its package of N classes, of a package of
// 100,000 classes, of an operation, a state, a transition, the project and the diagram; then the browser's menus
// of the root package, a class and a state of a generated model of N elements, and of a class once the model
// holds 1,000 stereotypes more; each figure is the mean build time of one menu (build, merge, tidy) in
// milliseconds. In charts in edit mode, a message to a class of 10,000 operations and an association end between
// classes joined by 1,000 associations; and the dynamic commands the host holds after each of a row of menus.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "bench/ArrowMenuModel.h"
#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchDiagramModel.h"
#include "bench/ModelGenerator.h"
#include "gemdi/browser/rows/CDBrowserMenuHost.h"
#include "bench/ProcessStats.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMenu.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProvider.h"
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

// The number of dynamic commands the host holds after each menu of a row that goes through the arrows' menus
// several times, one host's list kept across them as a view keeps it; and how much any arrow's count grew since
// its first menu.
void dynamicCommandFigures(UCMOrganizer& organizer, const benchmenus::ArrowMenuModel& big,
                           const benchmenus::ArrowMenuModel& small)
{
    struct Menu {
        CGIArrow* arrow;
        IDObject* diagram;
    };
    const Menu menus[] = {{big.message, big.sequenceDiagram}, {big.associationEnd, big.classDiagram},
                          {small.message, small.sequenceDiagram}, {small.associationEnd, small.classDiagram}};
    CGEMenuHost::DynamicCommands commands;
    std::size_t first[std::size(menus)] = {};
    std::size_t growth = 0;
    std::string counts;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(menus); ++i) {
            CMenu unified;
            CMenu classic = classicEntries();
            CGEMenuHost host(menus[i].arrow, menus[i].diagram, classicEntries(), commands);
            organizer.buildMenu(&unified, &host);
            organizer.mergeMenus(&classic, &unified);
            organizer.cleanupMenu(&unified);
            if (round == 0) first[i] = commands.size();
            growth = std::max(growth, commands.size() > first[i] ? commands.size() - first[i] : 0);
            counts += (counts.empty() ? "" : ",") + std::to_string(commands.size());
        }
    std::printf("menu_dynamic_commands_by_menu: %s\n", counts.c_str());
    std::printf("menu_dynamic_commands_growth: %zu\n", growth);
    std::printf("menu_kept_submenus_after_menus: %zu\n",
                UCMDynamicSubmenuHandler::keptTableCount() + UCMDynamicSubmenuHandler::keptListCount());
}

// The entries a browser row shows for its element.
CMenu rowEntries()
{
    CMenu row;
    row.AppendMenu(0, 38949, "Browse from Here");
    row.AppendSeparator();
    row.AppendMenu(0, 38950, "Report Differences");
    row.AppendSeparator();
    row.AppendMenu(0, 38932, "Next diff");
    row.AppendMenu(CMenu::kGrayed, 38933, "Prev diff");
    return row;
}

double browserMenuMillis(UCMOrganizer& organizer, IDObject* element, int rounds)
{
    CDBrowserMenuHost::DynamicCommands commands;
    procstats::Stopwatch clock;
    // One untimed round first: what the first menu of a run sets up is not the menu's cost.
    for (int i = -1; i < rounds; ++i) {
        if (i == 0) clock = procstats::Stopwatch();
        CMenu unified;
        CMenu classic = rowEntries();
        CDBrowserMenuHost host(element, rowEntries(), commands);
        organizer.buildMenu(&unified, &host);
        organizer.mergeMenus(&classic, &unified);
        organizer.cleanupMenu(&unified);
    }
    return clock.seconds() * 1000.0 / rounds;
}

template <class T> T* addNamed(IDObject* owner, const std::string& name)
{
    auto* element = owner->add(std::make_unique<T>());
    element->setName(name);
    return element;
}

// The elements of the browser menus beside the generated ones: a package of 100,000 classes, a class with an
// operation and a statechart with a state and a transition.
struct BrowserElements {
    IDObject* bigPackage = nullptr;
    IDObject* operation = nullptr;
    IDObject* state = nullptr;
    IDObject* transition = nullptr;
};

BrowserElements addBrowserElements(IProject& project)
{
    BrowserElements out;
    auto* big = addNamed<ISubsystem>(&project, "Big");
    big->setSaveUnit(true);
    big->reserveAggregates(100000);
    for (int i = 0; i < 100000; ++i) addNamed<IClass>(big, "B" + std::to_string(i));
    out.bigPackage = big;
    auto* owner = addNamed<IClass>(&project, "Behaviour");
    out.operation = addNamed<IPrimitiveOperation>(owner, "run");
    auto* statechart = addNamed<IStateChart>(owner, "statechart_0");
    auto* idle = addNamed<IState>(statechart, "Idle");
    auto* busy = addNamed<IState>(statechart, "Busy");
    auto* transition = addNamed<ITransition>(statechart, "");
    transition->setItsSource(idle);
    transition->setItsTarget(busy);
    out.state = idle;
    out.transition = transition;
    return out;
}

IClass* firstPlainClass(IDObject* owner)
{
    if (auto* cls = dynamic_cast<IClass*>(owner); cls && !dynamic_cast<IStateChart*>(owner)) return cls;
    for (const auto& child : owner->aggregates())
        if (IClass* found = firstPlainClass(child.get())) return found;
    return nullptr;
}

// The browser's menus over a generated model of the size.
int browserFigures(UCMOrganizer& organizer, std::size_t elements, int rounds)
{
    ModelGenOptions options;
    options.elements = elements;
    if (std::string problem = options.validate(); !problem.empty()) {
        std::fprintf(stderr, "zv_bench menus: %s\n", problem.c_str());
        return 1;
    }
    std::unique_ptr<IProject> model = ModelGenerator(options).build(ModelSide::Left);
    ISubsystem* root = firstOf<ISubsystem>(model.get());
    IClass* cls = firstPlainClass(model.get());
    IState* state = firstOf<IState>(model.get());
    if (!root || !cls || !state) {
        std::fprintf(stderr, "zv_bench menus: no package, class or state\n");
        return 1;
    }
    CurrentProject::setProject(model.get());
    std::printf("browser_root_package_ms: %.4f\n", browserMenuMillis(organizer, root, rounds));
    std::printf("browser_class_ms: %.4f\n", browserMenuMillis(organizer, cls, rounds));
    std::printf("browser_state_ms: %.4f\n", browserMenuMillis(organizer, state, rounds));
    auto* profile = model->add(std::make_unique<IProfile>());
    profile->setName("Many");
    for (int i = 0; i < 1000; ++i) {
        auto* stereotype = profile->add(std::make_unique<IStereotype>());
        stereotype->qlxSetId(QlId::newUUID());
        stereotype->setName("S" + std::to_string(i));
        stereotype->setAttr("m2Classes", "Class");
    }
    std::printf("browser_class_1000_stereotypes_ms: %.4f\n", browserMenuMillis(organizer, cls, rounds));
    CurrentProject::setProject(nullptr);
    return 0;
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
    // A package box and a comment in the class diagram.
    IDObject* classDiagram = classChart->getDiagram();
    auto* packageBox = classChart->add(std::make_unique<CGIPackage>());
    packageBox->SetModelObject(classDiagram->getOwner());
    auto* comment = addNamed<IComment>(classDiagram->getOwner(), "note");
    auto* commentBox = classChart->add(std::make_unique<CGIAnnotation>());
    commentBox->SetModelObject(comment);
    std::printf("menu_package_box_ms: %.4f\n", menuMillis(organizer, packageBox, classDiagram, rounds));
    std::printf("menu_comment_ms: %.4f\n", menuMillis(organizer, commentBox, classDiagram, rounds));
    // Arrows of a merge view whose element-choice popups have long candidate lists, and short ones.
    IDObject* package = classDiagram->getOwner();
    CurrentProject::setProject(project.get());
    const benchmenus::ArrowMenuModel bigArrows = benchmenus::addArrowMenuModel(*package, 10000, 1000);
    const benchmenus::ArrowMenuModel smallArrows = benchmenus::addArrowMenuModel(*package, 12, 3);
    const int arrowRounds = std::max(1, rounds / 20);
    std::printf("menu_message_10000_operations_ms: %.4f\n",
                menuMillis(organizer, bigArrows.message, bigArrows.sequenceDiagram, arrowRounds));
    std::printf("menu_association_end_1000_associations_ms: %.4f\n",
                menuMillis(organizer, bigArrows.associationEnd, bigArrows.classDiagram, arrowRounds));
    dynamicCommandFigures(organizer, bigArrows, smallArrows);
    CurrentProject::setProject(nullptr);
    const BrowserElements browser = addBrowserElements(*project);
    const int browserRounds = std::max(1, rounds / 10);
    std::printf("menu_browser_package_ms: %.4f\n",
                browserMenuMillis(organizer, classChart->getDiagram()->getOwner(), browserRounds));
    std::printf("menu_browser_big_package_ms: %.4f\n", browserMenuMillis(organizer, browser.bigPackage, browserRounds));
    std::printf("menu_browser_operation_ms: %.4f\n", browserMenuMillis(organizer, browser.operation, browserRounds));
    std::printf("menu_browser_state_ms: %.4f\n", browserMenuMillis(organizer, browser.state, browserRounds));
    std::printf("menu_browser_transition_ms: %.4f\n", browserMenuMillis(organizer, browser.transition, browserRounds));
    std::printf("menu_browser_project_ms: %.4f\n", browserMenuMillis(organizer, project.get(), browserRounds));
    std::printf("menu_browser_diagram_ms: %.4f\n",
                browserMenuMillis(organizer, classChart->getDiagram(), browserRounds));
    project.reset();
    return browserFigures(organizer, elements, std::max(1, rounds / 10));
}
