// zv_bench compare: a three-way comparison of a generated model, from loading to the applied merge.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "bench/TextMergeTools.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/StagedProjectWriter.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/HeapPrefaulter.h"
#include "platform/util/QlWorkPool.h"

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

// What measure() answers, run in a child forked from this process as it is now; the child ends
// without freeing anything. what names the run in errors.
template <typename Figures, typename Measure>
Figures measureInChild(const char* what, const Measure& measure)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe for ") + what);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("cannot start ") + what);
    }
    if (child == 0) {
        ::close(fds[0]);
        try {
            const Figures figures = measure();
            if (::write(fds[1], &figures, sizeof figures) != ssize_t(sizeof figures)) ::_exit(2);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    Figures figures{};
    const bool got = ::read(fds[0], &figures, sizeof figures) == ssize_t(sizeof figures);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(what) + " failed");
    return figures;
}

// The seconds the serial load of the three sides takes in a child: the state the parallel load
// starts from (one thread, nothing loaded yet).
double timeSerialLoadInChild(const std::vector<std::string>& sides)
{
    return measureInChild<double>("the serial load", [&] {
        procstats::Stopwatch clock;
        const std::vector<std::unique_ptr<IProject>> loaded = CurrentProject::qlxReadProjects(sides, 1);
        return clock.seconds();
    });
}

struct TreeAndMerge {
    std::uint64_t nodes = 0;
    IDObject* result = nullptr;
    double setupSeconds = 0;
    double treeSeconds = 0;
    double treeCpuSeconds = 0;
    double mergeSeconds = 0;
    double mergeCpuSeconds = 0;
    std::uint64_t rssAfterTree = 0;
    std::uint64_t rssAfterMerge = 0;
};

// The whole tree of the three sides, then the automatic merge applied, on the threads
// ZV_THREADS gives. The manager becomes the global one.
TreeAndMerge buildTreeAndMerge(CZeltaVineGUIManager& manager, IProject* left, IProject* right, IProject* base)
{
    TreeAndMerge run;
    CZeltaVineManager::setGlobal(&manager);
    procstats::Stopwatch treeClock;
    const double treeCpuStart = procstats::cpuSeconds();
    manager.setComparedModels(left, left, right, right, true, base, base);
    run.setupSeconds = treeClock.seconds();
    IZVTreeNode* root = manager.createRoot();
    run.nodes = root ? bench::buildWholeTree(manager) : 0;
    run.treeSeconds = treeClock.seconds();
    run.treeCpuSeconds = procstats::cpuSeconds() - treeCpuStart;
    run.rssAfterTree = procstats::residentBytes();

    procstats::Stopwatch mergeClock;
    const double mergeCpuStart = procstats::cpuSeconds();
    {
        HeapPrefaulter prefaulter;   // the merge walks and grows the whole tree
        manager.startMerge(true);
        run.result = manager.applyMerge();
    }
    run.mergeSeconds = mergeClock.seconds();
    run.mergeCpuSeconds = procstats::cpuSeconds() - mergeCpuStart;
    run.rssAfterMerge = procstats::residentBytes();
    return run;
}

struct SerialFigures {
    double treeSeconds = 0;
    double mergeSeconds = 0;
};

// The tree and the merge on one thread, in a child (the sides loaded, no tree yet).
SerialFigures timeTreeAndMergeOnOneThreadInChild(IProject* left, IProject* right, IProject* base)
{
    return measureInChild<SerialFigures>("the one-thread run", [&] {
        ::setenv("ZV_THREADS", "1", 1);
        auto* manager = new CZeltaVineGUIManager(ZVManagerMode::Session);   // the child ends without freeing it
        const TreeAndMerge run = buildTreeAndMerge(*manager, left, right, base);
        if (!run.result) throw std::runtime_error("nothing merged");
        return SerialFigures{run.treeSeconds, run.mergeSeconds};
    });
}

struct TextTimes {
    bench::TextToolRun diff3;
    bench::TextToolRun mergeFile;
};

// The text tools on the three models' unit files, one file per side (the unit files in path order).
TextTimes timeTextTools(const GeneratedModels& models, const std::string& scratch)
{
    const std::string base = scratch + "/base.txt", left = scratch + "/left.txt", right = scratch + "/right.txt";
    bench::concatenateFolder(fs::path(models.base).parent_path().string(), base);
    bench::concatenateFolder(fs::path(models.left).parent_path().string(), left);
    bench::concatenateFolder(fs::path(models.right).parent_path().string(), right);
    bench::readFiles({base, left, right});   // in the page cache, as the models are
    TextTimes t;
    t.diff3 = bench::runDiff3(left, base, right, scratch + "/diff3.out");
    t.mergeFile = bench::runGitMergeFile(left, base, right, scratch + "/merge-file.out");
    return t;
}

// The tool's time, or a line that says it is missing.
void textFigure(const char* name, const bench::TextToolRun& run, const char* tool)
{
    if (run.available)
        bench::figure(name, run.seconds);
    else
        std::printf("%s: missing (%s not installed)\n", name, tool);
}

} // namespace

int runCompareCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "diagrams", "sequences"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    warmUp({models.base, models.left, models.right});

    const std::vector<std::string> sides{models.base, models.left, models.right};
    // The reference first, in a copy of this process: the same start as the parallel load below.
    const double serialLoadSeconds = timeSerialLoadInChild(sides);
    const std::uint64_t rssBefore = procstats::residentBytes();
    procstats::Stopwatch loadClock;
    std::vector<std::unique_ptr<IProject>> loaded = CurrentProject::qlxReadProjects(sides);
    const double loadSeconds = loadClock.seconds();
    std::unique_ptr<IProject> base = std::move(loaded[0]);
    std::unique_ptr<IProject> left = std::move(loaded[1]);
    std::unique_ptr<IProject> right = std::move(loaded[2]);
    const std::uint64_t rssAfter = procstats::residentBytes();
    const std::uint64_t modelRss = rssAfter > rssBefore ? rssAfter - rssBefore : 0;
    const std::uint64_t elements = bench::countElements(*left);

    IProject* l = left.release();
    IProject* r = right.release();
    IProject* b = base.release();
    // The same tree and merge on one thread, in a copy of this process as it is now, for the
    // figures side by side.
    const SerialFigures serial = timeTreeAndMergeOnOneThreadInChild(l, r, b);

    auto owner = std::make_unique<CZeltaVineGUIManager>(ZVManagerMode::Session);
    CZeltaVineGUIManager& manager = *owner;
    const TreeAndMerge run = buildTreeAndMerge(manager, l, r, b);
    const std::uint64_t nodes = run.nodes;
    IDObject* result = run.result;
    const bool merged = result != nullptr;
    const std::uint64_t peak = procstats::peakResidentBytes();

    // The merged model written to a fresh folder beside the generated ones.
    const bench::ScratchFolder folder(models.folder + "-written-");
    const std::string& scratch = folder.path();
    double writeSeconds = 0;
    double serialWriteSeconds = 0;
    if (auto* project = dynamic_cast<IProject*>(result)) {
        procstats::Stopwatch writeClock;
        CurrentProject::qlxWriteProject(*project, scratch + "/merged");
        writeSeconds = writeClock.seconds();
        // The same files once more on one thread, as the reference.
        procstats::Stopwatch serialClock;
        StagedProjectWriter(*project, UnitFormat::writeVersion(), scratch + "/serial", project->getDirectory(), 1)
            .write(scratch + "/serial/" + project->getFileName());
        serialWriteSeconds = serialClock.seconds();
    }
    const double totalSeconds = loadSeconds + run.treeSeconds + run.mergeSeconds + writeSeconds;
    const TextTimes text = timeTextTools(models, scratch);
    CZeltaVineManager::setGlobal(nullptr);

    bench::figure("elements", elements);
    bench::figure("tree_nodes", nodes);
    bench::figure("merged", std::uint64_t(merged ? 1 : 0));
    bench::figure("load3_s", loadSeconds);
    bench::figure("tree_s", run.treeSeconds);
    bench::figure("tree_1t_s", serial.treeSeconds);
    bench::figure("tree_to_1t_ratio", serial.treeSeconds > 0 ? run.treeSeconds / serial.treeSeconds : 0.0);
    bench::figure("tree_setup_s", run.setupSeconds);
    bench::figure("merge_s", run.mergeSeconds);
    bench::figure("merge_1t_s", serial.mergeSeconds);
    bench::figure("merge_to_1t_ratio", serial.mergeSeconds > 0 ? run.mergeSeconds / serial.mergeSeconds : 0.0);
    bench::figure("peak_rss_bytes", peak);
    bench::figure("model_rss_bytes", modelRss);
    bench::figure("tree_rss_bytes", run.rssAfterTree > rssAfter ? run.rssAfterTree - rssAfter : 0);
    bench::figure("merge_rss_bytes", run.rssAfterMerge > run.rssAfterTree ? run.rssAfterMerge - run.rssAfterTree : 0);
    bench::figure("tree_to_load_ratio", loadSeconds > 0 ? run.treeSeconds / loadSeconds : 0.0);
    bench::figure("merge_to_load_ratio", loadSeconds > 0 ? run.mergeSeconds / loadSeconds : 0.0);
    bench::figure("rss_to_model_ratio", modelRss ? double(peak) / double(modelRss) : 0.0);
    bench::figure("write_s", writeSeconds);
    bench::figure("serial_write_s", serialWriteSeconds);
    bench::figure("total_s", totalSeconds);
    bench::figure("serial_load3_s", serialLoadSeconds);
    bench::figure("load3_to_serial_ratio", serialLoadSeconds > 0 ? loadSeconds / serialLoadSeconds : 0.0);
    textFigure("diff3_s", text.diff3, "diff3 (package diffutils)");
    textFigure("merge_file_s", text.mergeFile, "git merge-file (package git)");
    if (text.mergeFile.available && text.mergeFile.seconds > 0)
        bench::figure("total_to_merge_file_ratio", totalSeconds / text.mergeFile.seconds);
    else
        std::printf("total_to_merge_file_ratio: missing (no git merge-file)\n");
    // All threads' CPU (the prefaulter's and fresh-stack helpers' too): on a busy machine these
    // move less than the wall times above.
    bench::figure("tree_cpu_s", run.treeCpuSeconds);
    bench::figure("merge_cpu_s", run.mergeCpuSeconds);
    // The pool size the load and the write used (ZV_THREADS, else the usable cores).
    bench::figure("threads", std::uint64_t(QlWorkPool::usableCores()));
    return merged ? 0 : 1;
}
