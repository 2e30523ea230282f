// zv_bench compare: a three-way comparison of a generated model, from loading to the applied merge.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/HeapPrefaulter.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

void warmUp(const std::vector<std::string>& projectFiles)
{
    std::vector<std::string> files;
    for (const std::string& projectFile : projectFiles) {
        std::error_code ec;
        const fs::path folder = fs::path(projectFile).parent_path();
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    bench::readFiles(files);
}

} // namespace

int runCompareCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "diagrams"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    warmUp({models.base, models.left, models.right});

    const std::uint64_t rssBefore = procstats::residentBytes();
    procstats::Stopwatch loadClock;
    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    const double loadSeconds = loadClock.seconds();
    const std::uint64_t rssAfter = procstats::residentBytes();
    const std::uint64_t modelRss = rssAfter > rssBefore ? rssAfter - rssBefore : 0;
    const std::uint64_t elements = bench::countElements(*left);

    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    procstats::Stopwatch treeClock;
    IProject* l = left.release();
    IProject* r = right.release();
    IProject* b = base.release();
    manager.setComparedModels(l, l, r, r, true, b, b);
    const double setupSeconds = treeClock.seconds();
    IZVTreeNode* root = manager.createRoot();
    const std::uint64_t nodes = root ? bench::buildWholeTree(root) : 0;
    const double treeSeconds = treeClock.seconds();
    const std::uint64_t rssAfterTree = procstats::residentBytes();

    procstats::Stopwatch mergeClock;
    bool merged = false;
    {
        HeapPrefaulter prefaulter;   // the merge walks and grows the whole tree
        manager.startMerge(true);
        merged = manager.applyMerge() != nullptr;
    }
    const double mergeSeconds = mergeClock.seconds();
    const std::uint64_t rssAfterMerge = procstats::residentBytes();
    const std::uint64_t peak = procstats::peakResidentBytes();

    bench::figure("elements", elements);
    bench::figure("tree_nodes", nodes);
    bench::figure("merged", std::uint64_t(merged ? 1 : 0));
    bench::figure("load3_s", loadSeconds);
    bench::figure("tree_s", treeSeconds);
    bench::figure("tree_setup_s", setupSeconds);
    bench::figure("merge_s", mergeSeconds);
    bench::figure("peak_rss_bytes", peak);
    bench::figure("model_rss_bytes", modelRss);
    bench::figure("tree_rss_bytes", rssAfterTree > rssAfter ? rssAfterTree - rssAfter : 0);
    bench::figure("merge_rss_bytes", rssAfterMerge > rssAfterTree ? rssAfterMerge - rssAfterTree : 0);
    bench::figure("tree_to_load_ratio", loadSeconds > 0 ? treeSeconds / loadSeconds : 0.0);
    bench::figure("merge_to_load_ratio", loadSeconds > 0 ? mergeSeconds / loadSeconds : 0.0);
    bench::figure("rss_to_model_ratio", modelRss ? double(peak) / double(modelRss) : 0.0);
    CZeltaVineManager::setGlobal(nullptr);
    return merged ? 0 : 1;
}
