// zv_bench cli: the installed program's batch runs on a generated model, as a user starts them:
// a three-way compare with its difference report, then the merge taking the left side of the
// conflicts into a fresh folder. Each run is a process of its own, main frame and all.
// With --unit FILE: the three-way merge of that one unit of an example model (base, left and
// right folders), as git's merge tool runs it, against git merge-file -p on the same three files,
// in turn, several runs, medians.
#include <algorithm>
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

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runUnitMerge(const BenchArgs& args)
{
    args.allowOnly({"unit", "model", "runs", "program"});
    const std::string program = args.text("program", ZV_PROGRAM);
    const std::string unit = args.text("unit");
    const fs::path model = args.text("model", ZV_EXAMPLES_DIR "/shop");
    const auto runs = std::size_t(args.number("runs", 7));
    if (runs == 0 || runs > 1000) throw std::invalid_argument("--runs: 1 to 1000");
    const std::string base = (model / "base" / unit).string();
    const std::string left = (model / "left" / unit).string();
    const std::string right = (model / "right" / unit).string();
    for (const std::string& f : {base, left, right})
        if (!fs::is_regular_file(f)) throw std::invalid_argument("no unit file " + f);

    const bench::ScratchFolder folder(qlGetTempDir() + "/zv-bench-unit-");
    const fs::path scratch = folder.path();
    const std::string merged = (scratch / unit).string();
    const std::string output = (scratch / "output.txt").string();
    const std::string gitOutput = (scratch / "git-output.txt").string();
    const std::vector<std::string> mergeArgs{program, "-merge", "-UName", unit, "-base", base, left, right, "-out", merged};
    std::vector<double> programSeconds, gitSeconds, ratios;
    int mergeExit = -1, gitExit = -1;
    // One warm-up of each, then the two in turn.
    for (std::size_t i = 0; i <= runs; ++i) {
        std::error_code ec;
        fs::remove(merged, ec);
        const bench::TextToolRun zv = timed(mergeArgs, output);
        const bench::TextToolRun git = bench::runGitMergeFile(left, base, right, gitOutput);
        if (!git.available) throw std::runtime_error("cannot start git");
        if (i == 0) continue;
        programSeconds.push_back(zv.seconds);
        gitSeconds.push_back(git.seconds);
        ratios.push_back(git.seconds > 0 ? zv.seconds / git.seconds : 0);
        mergeExit = zv.exitCode;
        gitExit = git.exitCode;
    }
    bench::figure("cli_unit_runs", std::uint64_t(runs));
    bench::figure("cli_unit_merge_s", median(programSeconds));
    bench::figure("cli_unit_merge_min_s", *std::min_element(programSeconds.begin(), programSeconds.end()));
    bench::figure("git_merge_file_s", median(gitSeconds));
    bench::figure("git_merge_file_min_s", *std::min_element(gitSeconds.begin(), gitSeconds.end()));
    bench::figure("cli_unit_ratio", median(ratios));
    // The program: 0 merged, 1 conflicts left; git merge-file: the number of conflicts.
    bench::figure("cli_unit_merge_exit", std::uint64_t(mergeExit));
    bench::figure("git_merge_file_exit", std::uint64_t(gitExit));
    return mergeExit >= 0 ? 0 : 1;
}

} // namespace

int runCliCommand(const BenchArgs& args)
{
    if (args.has("unit")) return runUnitMerge(args);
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
