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
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"

namespace fs = std::filesystem;

namespace {

// A refused save names its offending node: the dump of its parent's subtree and the path to it.
void describeInconsistency(CZeltaVineManager& manager)
{
    IZVTreeNode* node = manager.findInconsistency();
    if (!node) return;
    std::string path;
    for (IZVTreeNode* n = node; n; n = n->getParent()) path = n->getLabel() + (path.empty() ? "" : " / ") + path;
    std::fprintf(stderr, "inconsistent node: %s\n%s", path.c_str(),
                 ZVTreeDump::dump(node->getParent() ? node->getParent() : node).c_str());
}

// One side deletes a type that the other side's changed element still uses, and taking the left
// keeps that use: as a user answering the inconsistency message would, include the type, until
// the decisions hold. Answers how many types were included, or -1 when one cannot be.
long includeMissingTypes(CZeltaVineManager& manager)
{
    long count = 0;
    while (IZVTreeNode* node = manager.findInconsistency()) {
        IZVTreeNode* type = node->isLinkNode() ? static_cast<IZVLinkNode*>(node)->getTargetNode() : node;
        auto* single = dynamic_cast<IZVTNSingle*>(type);
        if (!single || single->isIncluded()) return -1;
        single->include(false);
        ++count;
    }
    return count;
}

} // namespace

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
    procstats::Stopwatch correctClock;
    const long typesIncluded = includeMissingTypes(document->GetManager());
    const double correctSeconds = correctClock.seconds();
    const std::size_t messages = qlCollectedMessages().size();
    procstats::Stopwatch saveClock;
    const bool saved = document->GetManager().saveMergeResult();
    const double saveSeconds = saveClock.seconds();
    // The messages of the save itself; those of the corrections are counted above.
    const auto& collected = qlCollectedMessages();
    for (std::size_t i = messages; i < collected.size(); ++i) std::fprintf(stderr, "%s\n", collected[i].c_str());
    if (!saved) describeInconsistency(document->GetManager());

    bench::figure("elements", bench::countElements(*document->GetManager().getLeftProject()));
    bench::figure("saved", std::uint64_t(saved ? 1 : 0));
    bench::figure("open_s", openSeconds);
    bench::figure("merge_s", mergeSeconds);
    bench::figure("types_included", double(typesIncluded));
    bench::figure("include_types_s", correctSeconds);
    bench::figure("save_s", saveSeconds);
    bench::figure("peak_rss_bytes", procstats::peakResidentBytes());
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::remove(out.string().substr(0, out.string().size() - 2), ec);
    return saved ? 0 : 1;
}
