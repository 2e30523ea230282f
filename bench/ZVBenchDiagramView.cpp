// zv_bench diagram-view: opening a view of a compared class diagram with N boxes (two compartments
// each), until it is zoomed to fit and painted.
#include "bench/ZVBenchDiagramView.h"

#include <QApplication>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/BenchGuiApp.h"
#include "bench/BenchDiagramModel.h"
#include "bench/ProcessStats.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/repository/IProject.h"

namespace {
// The list is a function-local static, made on first use, so figures can be added from another
// file without depending on the order in which files are initialized.
std::vector<void (*)(SZVDiagramViewBench&)>& extraFigures()
{
    static std::vector<void (*)(SZVDiagramViewBench&)> figures;
    return figures;
}
} // namespace

void addDiagramViewFigures(void (*figures)(SZVDiagramViewBench& bench)) { extraFigures().push_back(figures); }

// Returns 0 after printing the figures and 1 when the diagram node or the view cannot be made. A
// bad option throws std::invalid_argument, which main turns into the usage text and exit code 2.
int runDiagramViewCommand(const BenchArgs& args)
{
    args.allowOnly({"items"});
    const std::size_t items = std::size_t(args.number("items", 10000));
    if (items == 0) throw std::invalid_argument("--items must be at least 1");

    BenchGuiApp app;

    using benchdiagram::Side;
    IProject* base = benchdiagram::makeProject(items, Side::Base);
    IProject* left = benchdiagram::makeProject(items, Side::Left);
    IProject* right = benchdiagram::makeProject(items, Side::Right);
    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    // The global points at a local of this function, so every return below clears it first.
    CZeltaVineManager::setGlobal(&manager);
    manager.setComparedModels(left, left, right, right, true, base, base);
    IZVTreeNode* root = manager.createRoot();
    IZVTreeNode* diagram = root ? benchdiagram::findDiagramNode(root) : nullptr;
    if (!diagram) {
        std::fprintf(stderr, "zv_bench diagram-view: no diagram node\n");
        CZeltaVineManager::setGlobal(nullptr);
        return 1;
    }
    // Done before the clock starts, so building the nodes is no part of open_s; the added figures
    // also rely on these children being there.
    diagram->buildChildren();

    procstats::Stopwatch clock;
    CZVGEView* view = CZVGEView::CreateDiagramView(diagram->getLeftElement(), nullptr, 1, 0, 0, 1000, 700, true);
    QApplication::processEvents();   // the posted zoom to fit
    // Grabbing renders the widget into a pixmap, which forces a full paint inside the timed span
    // even though nothing appears on a screen. It follows processEvents so that the painted view
    // is already zoomed.
    if (view) view->GetParentFrame()->GetWidget()->grab();
    const double openSeconds = clock.seconds();
    if (!view) {
        std::fprintf(stderr, "zv_bench diagram-view: no view\n");
        CZeltaVineManager::setGlobal(nullptr);
        return 1;
    }
    bench::figure("items", std::uint64_t(items));
    bench::figure("open_s", openSeconds);

    SZVDiagramViewBench context{&args, items, &manager, diagram, view};
    for (auto* figures : extraFigures()) figures(context);

    // Closing the frame may only queue its destruction, so the flush finishes it while the manager
    // is still the global one and still alive.
    view->GetParentFrame()->DestroyWindow();
    FxFlushDestroyedWindows();
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}
