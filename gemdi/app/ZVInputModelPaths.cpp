/*
 * Records, for each compared model, the file it was opened from and the file it belongs to now,
 * then compares save targets with that list. Paths on both sides go through the same
 * normalisation, so a plain string comparison is enough to recognise a file reached by another
 * spelling.
 */
#include "gemdi/app/ZVInputModelPaths.h"

#include <filesystem>
#include <tuple>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

// String table ids: 29903 is filled with the target and the side, 29904 with the folder and the
// side.
constexpr unsigned kReplacesInput = 29903;
constexpr unsigned kReplacesInputUnits = 29904;

// The file an element was read from; a project without one: its folder and name.
std::string fileOf(const IDObject* element)
{
    const auto* unit = qlCast<IUnit>(element);
    if (!unit) return {};
    std::string file = unit->getFullFileName();
    if (file.empty())
        if (const auto* project = qlCast<IProject>(element))
            file = (fs::path(project->getDirectory()) / (project->getName() + std::string(UnitFormat::projectExtension())))
                       .string();
    return file;
}

// One spelling per file: absolute, without "." and "..", links resolved where they exist.
std::string normal(const std::string& path)
{
    // Empty stays empty, meaning no file; made absolute, it could be taken for the current folder.
    if (path.empty()) return {};
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, which a new save target
    // needs.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path), error);
    std::string text = (error ? fs::absolute(path).lexically_normal() : canonical).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

} // namespace

ZVInputModelPaths::ZVInputModelPaths(const CZeltaVineManager* manager)
{
    if (!manager) return;
    // The files the comparison was opened with, and where the models say they are now (a model
    // saved as it is takes the target's place).
    const std::tuple<const char*, const IDObject*, const std::string&> sides[] = {
        {"left", manager->getLeftRoot(), manager->getLeftFileName()},
        {"right", manager->getRightRoot(), manager->getRightFileName()},
        {"base", manager->getBaseRoot(), manager->getBaseFileName()}};
    for (const auto& [side, root, opened] : sides) {
        if (!root) continue;
        // Both paths are often the same; the duplicate entry does no harm, since lookups stop at
        // the first match.
        for (const std::string& path : {opened, fileOf(root)}) {
            const std::string file = normal(path);
            if (!file.empty()) m_inputs.push_back({side, file, fs::path(file).parent_path().string()});
        }
    }
}

std::string ZVInputModelPaths::ConflictQuestion(const std::string& target, bool project) const
{
    const std::string file = normal(target);
    if (file.empty()) return {};
    const std::string folder = fs::path(file).parent_path().string();
    // An exact file match is looked for among all inputs first, because it names the more direct
    // loss. Only then does a project's folder count: saving /w/new beside the input /w/old asks
    // about /w.
    for (const SInput& input : m_inputs)
        if (input.file == file) return ZVStringTable::format(kReplacesInput, {target, input.side});
    if (project)
        for (const SInput& input : m_inputs)
            if (input.folder == folder) return ZVStringTable::format(kReplacesInputUnits, {folder, input.side});
    return {};
}

std::string ZVInputModelPaths::FolderOutside(const std::string& dir) const
{
    // Climbs while the folder itself holds an input: with inputs in /m/a and /m, a start in /m/a
    // gives "/". The root ends the climb even if it holds an input.
    fs::path folder = normal(dir);
    auto holdsInput = [this](const fs::path& f) {
        for (const SInput& input : m_inputs)
            if (input.folder == f.string()) return true;
        return false;
    };
    while (holdsInput(folder) && folder.has_parent_path() && folder.parent_path() != folder) folder = folder.parent_path();
    return folder.string();
}
