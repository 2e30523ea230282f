// zv_bench diagram-rows: opening one compared diagram of a generated three-way comparison from its
// browser row. The browser is rooted at the diagram (as the diagram marker roots it) and the row
// opens its views; the rows made must be those below the diagram's row, whatever the model's size.
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/diagrams/rows/IBrDiagramAbsDouble.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"

namespace {
// The first structure diagram of the project, in a walk of the model (not of the comparison).
IDObject* firstDiagram(IDObject* root)
{
    std::vector<IDObject*> pending{root};
    while (!pending.empty()) {
        IDObject* at = pending.back();
        pending.pop_back();
        if (qlIsA<IDiagram>(at)) return at;
        for (const auto& child : at->aggregates()) pending.push_back(child.get());
    }
    return nullptr;
}

std::uint64_t rowsBelow(const IBrNode& row)
{
    std::uint64_t count = 1;
    for (const auto& child : row.getChildren()) count += rowsBelow(*child);
    return count;
}
} // namespace

int runDiagramRowsCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    silenceTheNotifyUser();
    IProject* base = CurrentProject::qlxReadProject(models.base).release();
    IProject* left = CurrentProject::qlxReadProject(models.left).release();
    IProject* right = CurrentProject::qlxReadProject(models.right).release();
    const std::uint64_t elements = bench::countElements(*left);

    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    manager.setComparedModels(left, left, right, right, true, base, base);
    manager.createRoot();
    auto view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    view->SetIgnoreGraphDiffs(false);   // the marker shows graphic-item rows
    const std::uint64_t browserRows = IBrNode::liveRows();

    IDObject* diagram = firstDiagram(left);
    procstats::Stopwatch clock;
    IZVTreeNode* node = diagram ? manager.findNode(IZVCmpObject(diagram)) : nullptr;
    std::uint64_t views = 0;
    ZVDiagramRowViews::get().openDiagramView = [&views](IDObject*, int, bool) { ++views; };
    std::uint64_t below = 0;
    if (node && view->SetRootNode(node)) {
        auto* row = dynamic_cast<IBrDiagramAbsDouble*>(view->GetRootRow());
        if (row) {
            row->populateRecursively(false);   // every row below the diagram
            row->openDiagramViews(true, true, true);
            below = rowsBelow(*row);
        }
    }
    const double openSeconds = clock.seconds();
    // The rows of the rooted view are all there are now: the earlier tree went with the re-rooting.
    const std::uint64_t rows = IBrNode::liveRows();
    ZVDiagramRowViews::get() = ZVDiagramRowViews();

    bench::figure("elements", elements);
    bench::figure("browser_rows", browserRows);
    bench::figure("diagram_open_s", openSeconds);
    bench::figure("diagram_views", views);
    bench::figure("diagram_rows", rows);
    bench::figure("diagram_rows_below", below);
    view.reset();
    CZeltaVineManager::setGlobal(nullptr);
    if (!node || rows != below) {
        std::fprintf(stderr, "zv_bench diagram-rows: %s\n", node ? "rows outside the diagram's row" : "no diagram");
        return 1;
    }
    return 0;
}
