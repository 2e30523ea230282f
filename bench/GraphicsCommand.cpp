// zv_bench graphics: pairing the graphic items of one big class diagram, three ways.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/BenchDiagramModel.h"
#include "bench/ProcessStats.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {

std::uint64_t buildGraphicSubtree(IZVTreeNode* node)
{
    std::uint64_t count = 0;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child->isGraphicItemNode()) count += 1 + buildGraphicSubtree(child);
    return count;
}

// The measured part: the diagram's graphic-item nodes and the nested ones (a function of its own,
// so an instruction counter can be pointed at it).
[[gnu::noinline]] std::uint64_t matchDiagramGraphics(IZVTreeNode* diagram)
{
    diagram->buildChildren();
    return buildGraphicSubtree(diagram);
}

} // namespace

int runGraphicsCommand(const BenchArgs& args)
{
    args.allowOnly({"items"});
    const std::size_t items = std::size_t(args.number("items", 10000));
    IProject* base = benchdiagram::makeProject(items, benchdiagram::Side::Base);
    IProject* left = benchdiagram::makeProject(items, benchdiagram::Side::Left);
    IProject* right = benchdiagram::makeProject(items, benchdiagram::Side::Right);

    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    manager.setComparedModels(left, left, right, right, true, base, base);
    IZVTreeNode* root = manager.createRoot();
    IZVTreeNode* diagram = root ? benchdiagram::findDiagramNode(root) : nullptr;   // the class nodes are built on the way
    if (!diagram) {
        std::fprintf(stderr, "zv_bench graphics: no diagram node\n");
        CZeltaVineManager::setGlobal(nullptr);
        return 1;
    }
    procstats::Stopwatch clock;
    const std::uint64_t nodes = matchDiagramGraphics(diagram);
    const double matchSeconds = clock.seconds();

    bench::figure("items", std::uint64_t(items));
    bench::figure("graphic_nodes", nodes);
    bench::figure("match_s", matchSeconds);
    bench::figure("match_us_per_item", items ? matchSeconds * 1e6 / double(items) : 0.0);
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}
