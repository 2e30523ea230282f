// zv_bench open: opening a generated three-way comparison as a document, against loading its models.
#include <memory>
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

double loadModels(const GeneratedModels& models)
{
    procstats::Stopwatch clock;
    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    return clock.seconds();
}

} // namespace

int runOpenCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    bench::readFiles({models.base, models.left, models.right});
    loadModels(models);  // every unit file in the page cache
    const double loadSeconds = loadModels(models);

    CZeltaVineParams params;
    params.m_leftPath = models.left;
    params.m_rightPath = models.right;
    params.m_basePath = models.base;
    params.m_baseAware = true;
    params.m_withDescendants = true;
    SilenceMessageObject silence;
    auto document = std::make_unique<CBrowserDoc>();
    theApp.SetCurrentCommandLine(&params);
    procstats::Stopwatch openClock;
    const bool opened = document->OnOpenDocument(params.m_leftPath);
    const double openSeconds = openClock.seconds();
    theApp.SetCurrentCommandLine(nullptr);
    for (const std::string& message : qlCollectedMessages()) std::fprintf(stderr, "%s\n", message.c_str());

    bench::figure("elements", std::uint64_t(opened ? bench::countElements(*document->GetManager().getLeftProject()) : 0));
    bench::figure("opened", std::uint64_t(opened ? 1 : 0));
    bench::figure("load3_s", loadSeconds);
    bench::figure("open_s", openSeconds);
    bench::figure("open_to_load_ratio", loadSeconds > 0 ? openSeconds / loadSeconds : 0.0);
    return opened ? 0 : 1;
}
