// zv_bench load: how fast a project loads and how much memory the loaded model takes.
#include <filesystem>
#include <memory>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

// Every regular file below folder, so the timed runs find them in the page cache.
void warmUp(const fs::path& folder)
{
    std::vector<std::string> files;
    // With the error code passed in, a folder that can't be opened or walked ends the loop instead
    // of throwing, and the files gathered so far are still read.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().string());
    bench::readFiles(files);
}

} // namespace

int runLoadCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "model", "workers"});
    // Equal answers mean both options were given or neither was, so this one test rejects both
    // cases.
    if (args.has("model") == args.has("elements")) throw std::invalid_argument("give either --model PATH or --elements N");

    std::string projectFile;
    if (args.has("model")) {
        projectFile = bench::projectFileOf(args.text("model"));
    } else {
        projectFile = bench::prepareModels(bench::generatorOptions(args)).base;
    }

    warmUp(fs::path(projectFile).parent_path());
    // Taken after the warm-up, so memory the warm-up leaves resident counts in the baseline and
    // not towards the model.
    const std::uint64_t rssBefore = procstats::residentBytes();
    procstats::Stopwatch loadClock;
    // --workers 1: the serial load; default all usable cores.
    const auto workers = unsigned(args.number("workers", 0));
    std::unique_ptr<IProject> project = std::move(CurrentProject::qlxReadProjects({projectFile}, workers).front());
    const double loadSeconds = loadClock.seconds();
    const std::uint64_t rssAfter = procstats::residentBytes();
    // The figures are unsigned, so a resident size that shrank during the load would wrap to a
    // huge number; it is reported as 0 instead.
    const std::uint64_t modelRss = rssAfter > rssBefore ? rssAfter - rssBefore : 0;

    // The list comes from the loaded project, so the byte count leaves out unrelated files that
    // the warm-up also read from the folder.
    const std::vector<std::string> files = bench::filesOf(*project, projectFile);
    procstats::Stopwatch readClock;
    const std::uint64_t bytes = bench::readFiles(files);
    const double readSeconds = readClock.seconds();
    const std::uint64_t elements = bench::countElements(*project);

    bench::figure("elements", elements);
    bench::figure("bytes", bytes);
    bench::figure("load_s", loadSeconds);
    // Megabytes are decimal: 50,000,000 bytes loaded in 2 s give 25. A zero divisor gives 0 here
    // and in the ratios below.
    bench::figure("load_mb_per_s", loadSeconds > 0 ? double(bytes) / 1e6 / loadSeconds : 0.0);
    bench::figure("load_us_per_element", elements ? loadSeconds * 1e6 / double(elements) : 0.0);
    bench::figure("read_s", readSeconds);
    bench::figure("model_rss_bytes", modelRss);
    bench::figure("model_rss_ratio", bytes ? double(modelRss) / double(bytes) : 0.0);
    bench::figure("rss_bytes_per_element", elements ? double(modelRss) / double(elements) : 0.0);
    return 0;
}
