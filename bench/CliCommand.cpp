// zv_bench cli: the installed program's batch runs on a generated model, as a user starts them:
// a three-way compare with its difference report, then the merge taking the left side of the
// conflicts into a fresh folder. Each run is a process of its own, main frame and all.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/TextMergeTools.h"
#include "platform/util/QlTempDir.h"

namespace fs = std::filesystem;

namespace {

bench::TextToolRun timed(const std::vector<std::string>& args, const std::string& out)
{
    const bench::TextToolRun run = bench::runTimed(args, out);
    if (!run.available) throw std::runtime_error("cannot start " + args.front());
    return run;
}

} // namespace

int runCliCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "program"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const std::string program = args.text("program", ZV_PROGRAM);
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    bench::readFiles({models.base, models.left, models.right});

    const bench::ScratchFolder folder(qlGetTempDir() + "/zv-bench-cli-");
    const fs::path scratch = folder.path();
    const std::string report = (scratch / "diff.txt").string();
    const std::string output = (scratch / "output.txt").string();
    const bench::TextToolRun compare = timed(
        {program, "-compare", "-recursive", "-base", models.base, models.left, models.right, "-DiffReport", report},
        output);
    const std::string merged = (scratch / "merged" / fs::path(models.left).filename()).string();
    const bench::TextToolRun merge = timed({program, "-merge", "-recursive", "-AutoMergeLeft", "-base", models.base,
                                            models.left, models.right, "-out", merged},
                                           output);
    std::error_code ec;
    const std::uintmax_t reportBytes = fs::file_size(report, ec);

    bench::figure("cli_compare_s", compare.seconds);
    bench::figure("cli_compare_exit", std::uint64_t(compare.exitCode));
    bench::figure("cli_report_bytes", std::uint64_t(ec ? 0 : reportBytes));
    bench::figure("cli_merge_s", merge.seconds);
    // 1 when the generated sides leave a conflict the automatic merge cannot settle.
    bench::figure("cli_merge_exit", std::uint64_t(merge.exitCode));
    return compare.exitCode >= 0 && merge.exitCode >= 0 ? 0 : 1;
}
