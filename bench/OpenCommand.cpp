// zv_bench open: opening a generated three-way comparison as a document, against loading its models.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"

namespace {

// Processor seconds of this process (contention on a shared machine hardly changes them).
double cpuSeconds()
{
    timespec t{};
    // This clock covers all threads of the process, so the result can exceed the wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Both values are in seconds. A negative wall time marks a failed open and has to be tested before
// the values are used.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing loadModels(const GeneratedModels& models)
{
    const double cpu = cpuSeconds();
    procstats::Stopwatch clock;
    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    // Braced initialisers are evaluated left to right, so the wall clock is read first. The three
    // projects are still alive here, which keeps their destruction out of both figures.
    return {clock.seconds(), cpuSeconds() - cpu};
}

// Opens the models as a document; the time of the open, a negative wall time when it failed.
Timing openDocument(const GeneratedModels& models, std::uint64_t& elements)
{
    CZeltaVineParams params;
    params.m_leftPath = models.left;
    params.m_rightPath = models.right;
    params.m_basePath = models.base;
    params.m_baseAware = true;
    params.m_withDescendants = true;
    // The document is opened from this file further down, so it has to be written first.
    if (!params.WriteParamFile()) return {-1, 0};
    SilenceMessageObject silence;
    auto document = std::make_unique<CBrowserDoc>();
    // The application is given a pointer to a local; it is reset after the open, before params
    // goes out of scope.
    theApp.SetCurrentCommandLine(&params);
    const double cpu = cpuSeconds();
    procstats::Stopwatch clock;
    const bool opened = document->OnOpenDocument(params.GetParamFilePath());
    const Timing timing{clock.seconds(), cpuSeconds() - cpu};
    theApp.SetCurrentCommandLine(nullptr);
    // Printed after the timing is taken, and after a successful open as well as a failed one.
    for (const std::string& message : qlCollectedMessages()) std::fprintf(stderr, "%s\n", message.c_str());
    if (!opened) return {-1, 0};
    elements = bench::countElements(*document->GetManager().getLeftProject());
    return timing;
}

} // namespace

// Returns 1 as soon as one open fails, without printing figures.
int runOpenCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "rounds"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    // A count of 0 becomes 1, since the figures need at least one measurement.
    const int rounds = int(std::max<std::uint64_t>(1, args.number("rounds", 2)));
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    bench::readFiles({models.base, models.left, models.right});
    // The result is dropped: this pass spares the first timed load the disk reads, which matters
    // most with a single round.
    loadModels(models);  // every unit file in the page cache

    // Loading and opening take turns; the fastest of each counts.
    Timing load, open;
    std::uint64_t elements = 0;
    for (int round = 0; round < rounds; ++round) {
        const Timing l = loadModels(models);
        const Timing o = openDocument(models, elements);
        if (o.wall < 0) return 1;
        auto fastest = [round](Timing& best, const Timing& t) {
            // Round 0 assigns, since a minimum with the initial 0 would stay 0. Wall and processor
            // times are minimised separately and may come from different rounds: (2.0, 1.5)
            // followed by (1.8, 1.6) gives (1.8, 1.5).
            best.wall = round == 0 ? t.wall : std::min(best.wall, t.wall);
            best.cpu = round == 0 ? t.cpu : std::min(best.cpu, t.cpu);
        };
        fastest(load, l);
        fastest(open, o);
    }

    bench::figure("elements", elements);
    bench::figure("load3_s", load.wall);
    bench::figure("open_s", open.wall);
    // An open of 3.0 s against a load of 2.0 s gives 1.5; a load time of zero gives 0 instead of a
    // division by zero.
    bench::figure("open_to_load_ratio", load.wall > 0 ? open.wall / load.wall : 0.0);
    bench::figure("load3_cpu_s", load.cpu);
    bench::figure("open_cpu_s", open.cpu);
    bench::figure("open_to_load_cpu_ratio", load.cpu > 0 ? open.cpu / load.cpu : 0.0);
    return 0;
}
