/*
 * Prepares input for external three-way text merge tools and runs them with their wall time taken.
 * A folder is joined into one file, and both tools go through runTimed, which sends their standard
 * output to the result file.
 */
#include "bench/TextMergeTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "bench/ProcessStats.h"
#include "platform/util/QlProcessRunner.h"

namespace fs = std::filesystem;

namespace bench {

void concatenateFolder(const std::string& folder, const std::string& out)
{
    std::vector<fs::path> files;
    // Sorting relative paths gives two trees with the same file names the same order, wherever the
    // folders lie.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder));
    std::sort(files.begin(), files.end());
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    for (const fs::path& f : files) {
        std::ifstream in(fs::path(folder) / f, std::ios::binary);
        o << in.rdbuf();
    }
    if (!o) throw std::runtime_error("cannot write " + out);
}

TextToolRun runTimed(const std::vector<std::string>& args, const std::string& out)
{
    QlProcessOptions options;
    options.standardOutput = out;
    // The time includes starting the process, not only the merge.
    procstats::Stopwatch clock;
    const QlProcessResult r = QlProcessRunner::run(args, options);
    TextToolRun run;
    run.seconds = clock.seconds();
    run.available = r.started;   // git merge-file answers 127 for 127 conflicts or more
    run.exitCode = r.exitCode;
    return run;
}

TextToolRun runDiff3(const std::string& mine, const std::string& older, const std::string& yours, const std::string& out)
{
    // diff3 expects the common ancestor in the middle; -m makes it print the whole merged file.
    return runTimed({"diff3", "-m", mine, older, yours}, out);
}

TextToolRun runGitMergeFile(const std::string& mine, const std::string& older, const std::string& yours,
                            const std::string& out)
{
    // Without -p, git would overwrite the first file instead of printing the result.
    return runTimed({"git", "merge-file", "-p", mine, older, yours}, out);
}

} // namespace bench
