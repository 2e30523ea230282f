/*
 * Hands out the three generated projects for a set of options, building them when the disk holds
 * no finished set with the same description. The marker file decides: its text must equal the
 * description exactly, and it is written after the three projects. New sets are built in a scratch
 * folder and then renamed, so a half-built set does not appear under the final name. The project
 * paths are found by listing the folders, both for a reused set and for a new one.
 */
#include "bench/ModelCache.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "bench/ModelGenerator.h"
#include "bench/ModelPlan.h"
#include "bench/ProcessStats.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = "complete.txt";   // written last: names the options of a finished set

std::string readMarker(const fs::path& folder)
{
    // A missing or unreadable marker gives an empty string, which cannot equal the wanted text
    // because that ends in a newline.
    std::ifstream in(folder / kMarker);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

GeneratedModels located(const fs::path& folder, bool reused)
{
    GeneratedModels m;
    m.folder = folder.string();
    m.base = projectFileIn((folder / "base").string());
    m.left = projectFileIn((folder / "left").string());
    m.right = projectFileIn((folder / "right").string());
    m.reused = reused;
    return m;
}

} // namespace

std::string projectFileIn(const std::string& folder)
{
    std::string found;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file() || e.path().extension() != UnitFormat::projectExtension()) continue;
        if (!found.empty()) throw std::runtime_error("more than one project file in " + folder);
        found = e.path().string();
    }
    // A folder that cannot be opened gives an empty loop, so ec is checked before the emptiness
    // test to report the real cause.
    if (ec) throw std::runtime_error("cannot list " + folder + ": " + ec.message());
    if (found.empty()) throw std::runtime_error("no project file in " + folder);
    return found;
}

GeneratedModels ensureGeneratedModels(const std::string& root, const ModelGenOptions& options)
{
    // Whether diagrams get items depends on the classes registered in this process, too.
    ModelGenOptions effective = options;
    effective.graphicItems = options.graphicItems && graphicKindsAvailable();
    const std::string wanted = effective.describe() + "\n";
    const fs::path folder = fs::path(root) / (std::to_string(options.elements) + "-" + std::to_string(options.seed));
    if (readMarker(folder) == wanted) return located(folder, true);

    procstats::Stopwatch clock;
    fs::create_directories(root);
    // The scratch folder sits under the same root so that the rename stays within one directory;
    // the process id keeps parallel runs apart, as in ".partial-4711-10000-1".
    const fs::path scratch = fs::path(root) / (".partial-" + std::to_string(::getpid()) + "-" +
                                               folder.filename().string());
    fs::remove_all(scratch);
    try {
        ModelGenerator gen(options);
        for (ModelSide side : {ModelSide::Base, ModelSide::Left, ModelSide::Right}) {
            std::unique_ptr<IProject> project = gen.build(side);
            CurrentProject::qlxWriteProject(*project, (scratch / modelSideName(side)).string());
        }
        std::ofstream out(scratch / kMarker);
        out << wanted;
        if (!out.flush()) throw std::runtime_error("cannot write " + (scratch / kMarker).string());
    } catch (...) {
        std::error_code ignored;
        // The non-throwing overload keeps a failed cleanup from replacing the exception that is
        // passed on.
        fs::remove_all(scratch, ignored);
        throw;
    }
    // Another run may have finished the same set meanwhile: keep its files, which may be in use.
    if (readMarker(folder) == wanted) {
        fs::remove_all(scratch);
        return located(folder, true);
    }
    // A stale set (other options, or left half-written) gives way to the new one.
    fs::remove_all(folder);
    // A rename cannot replace a directory that still has entries, so the old set has to be gone
    // first.
    fs::rename(scratch, folder);
    GeneratedModels m = located(folder, false);
    m.generateSeconds = clock.seconds();
    return m;
}
