// zv_bench batch: the batch three-way merge of a generated model as the program runs it: open the
// comparison, start the merge with the trivial differences taken and the rest decided for the left
// side, write the result to a fresh folder.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"

namespace fs = std::filesystem;

int runBatchCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    bench::readFiles({models.base, models.left, models.right});

    const fs::path out = fs::path(qlMakeTempFile("zv-bench-batch-")).string() + ".d";
    CZeltaVineParams params;
    params.m_merge = true;
    params.m_leftPath = models.left;
    params.m_rightPath = models.right;
    params.m_basePath = models.base;
    params.m_baseAware = true;
    params.m_withDescendants = true;
    params.m_outPath = (out / "Merged.zvp").string();
    if (!params.WriteParamFile()) return 1;
    SilenceMessageObject silence;
    auto document = std::make_unique<CBrowserDoc>();
    theApp.SetCurrentCommandLine(&params);
    procstats::Stopwatch openClock;
    const bool opened = document->OnOpenDocument(params.GetParamFilePath());
    const double openSeconds = openClock.seconds();
    theApp.SetCurrentCommandLine(nullptr);
    if (!opened) return 1;

    procstats::Stopwatch mergeClock;
    document->OnStartMerge();
    // The generated sides conflict: their conflicts go to the left, as -AutoMergeLeft decides them.
    if (IZVTreeNode* root = document->GetManager().getRoot()) root->decideRecursively(enumZVMergeSide::TakeLeft, false);
    const double mergeSeconds = mergeClock.seconds();
    procstats::Stopwatch saveClock;
    const bool saved = document->GetManager().saveMergeResult();
    const double saveSeconds = saveClock.seconds();
    for (const std::string& message : qlCollectedMessages()) std::fprintf(stderr, "%s\n", message.c_str());

    bench::figure("elements", bench::countElements(*document->GetManager().getLeftProject()));
    bench::figure("saved", std::uint64_t(saved ? 1 : 0));
    bench::figure("open_s", openSeconds);
    bench::figure("merge_s", mergeSeconds);
    bench::figure("save_s", saveSeconds);
    bench::figure("peak_rss_bytes", procstats::peakResidentBytes());
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::remove(out.string().substr(0, out.string().size() - 2), ec);
    return saved ? 0 : 1;
}
