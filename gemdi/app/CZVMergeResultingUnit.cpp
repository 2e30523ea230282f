/*
 * Holds the model to be saved and writes it to disk. The unit comes either from Build, which
 * applies the merge into a scratch project, or from SetAsIsUnit, which takes one side unchanged;
 * SaveTo then writes it as a project or a single unit. For an as-is side, the read-only flag and
 * the renewed ids are changed for the write: the ids go back right after it, the flag when this
 * object is destroyed.
 */
#include "gemdi/app/CZVMergeResultingUnit.h"

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/merge/CZVScratchResultScope.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include <stdlib.h>

namespace fs = std::filesystem;

CZVMergeResultingUnit::CZVMergeResultingUnit() = default;

CZVMergeResultingUnit::~CZVMergeResultingUnit()
{
    // The unit is not owned here, so it must still be alive at this point. Only a flag that SaveTo
    // took off is put back.
    if (m_madeWritable && m_unit) setReadOnlyRecursive(m_unit, true);
    m_scratch.reset();
}

// The extension keeps its dot and is also part of file: "pump.abc" gives file "pump.abc" and
// extension ".abc". Callers get the bare name by cutting extension.size() characters off the end.
void CZVMergeResultingUnit::GetPathParts(std::string& dir, std::string& file, std::string& extension) const
{
    dir.clear();
    file.clear();
    extension.clear();
    if (!m_unit) return;
    const fs::path path = m_unit->getFullFileName();
    dir = path.parent_path().string();
    file = path.filename().string();
    extension = path.extension().string();
    // A project may have no file name of its own; it is then made from the project's name and the
    // standard extension.
    if (file.empty() && qlCast<IProject>(m_unit)) {
        extension = std::string(UnitFormat::projectExtension());
        file = m_unit->getName() + extension;
        dir = static_cast<IProject*>(m_unit)->getDirectory();
    }
}

void CZVMergeResultingUnit::SetAsIsUnit(IDObject* element)
{
    m_asIs = true;
    // An element that is no unit leaves m_unit null, and HasUnit and SaveTo then answer false.
    m_unit = qlCast<IUnit>(element);
}

void CZVMergeResultingUnit::Build(IZVTreeNode* root)
{
    // The scratch scope has to exist before the merge is applied, and is kept as a member so that
    // the result outlives this call for SaveTo.
    m_scratch = std::make_unique<CZVScratchResultScope>();
    CZVManagerFlagGuard building(ZVManagerFlag::BuildingResult);
    m_asIs = false;
    m_unit = root ? qlCast<IUnit>(root->applyMergeOfElement()) : nullptr;
    if (!m_unit) return;
    if (auto* manager = dynamic_cast<CZeltaVineGUIManager*>(CZeltaVineManager::getGlobal())) {
        manager->restoreRenewedIds(m_unit);
        // The result and every unit below it that is written to a file of its own.
        std::vector<IDObject*> units{m_unit};
        // Walks the tree with a stack of its own instead of recursion. The children of an element
        // that is not marked are still visited, since a unit with its own file can lie deeper.
        while (!units.empty()) {
            IDObject* element = units.back();
            units.pop_back();
            auto* unit = qlCast<IUnit>(element);
            if (element == m_unit || (unit && unit->isSaveUnit())) manager->markMergedElementModified(element);
            for (const auto& child : element->aggregates()) units.push_back(child.get());
        }
    }
    // A built result is made writable here without setting m_madeWritable, so the destructor does
    // not turn it read-only again.
    setReadOnlyRecursive(m_unit, false);
}

// The name joins a time stamp and six X characters that mkdtemp replaces to make it unique: at
// 14:05:09 on day 61 the stamp ends in "_061_14_05_09_". If the time cannot be formatted the stamp
// is empty and the unique ending alone names the folder.
std::string CZVMergeResultingUnit::MakeTempDirName(const std::string& dir)
{
    char stamp[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || !std::strftime(stamp, sizeof stamp, "_tmp%Y_%j_%H_%M_%S_", &local))
        stamp[0] = '\0';
    std::string name = (fs::path(dir.empty() ? "." : dir) / (std::string(stamp) + "XXXXXX")).string();
    // mkdtemp both picks the name and creates the folder, writing the final name into the string's
    // own buffer.
    if (!::mkdtemp(name.data())) {
        notifyUser("Cannot create a temporary folder in " + dir + ": " + std::strerror(errno), 1);
        return {};
    }
    return name;
}

bool CZVMergeResultingUnit::SaveTo(const SZVSavePaths& paths, bool prepare)
{
    if (!m_unit) return false;
    // Needed only for an as-is side, as Build has already made its result writable. The member
    // remembers the change for the destructor.
    if (prepare && m_asIs && m_unit->isReadOnly()) {
        m_madeWritable = true;
        setReadOnlyRecursive(m_unit, false);
    }
    // Every file is written under a fresh name beside its target and renamed once all are written,
    // the project file last: a failed or stopped save leaves the previous result whole.
    const bool project = qlCast<IProject>(m_unit) != nullptr;
    // A project takes the bare name plus the project extension, so the extension in paths.file is
    // ignored for it.
    const std::string file = project ? paths.name + std::string(UnitFormat::projectExtension()) : paths.file;
    const std::string target = (fs::path(paths.directory.empty() ? "." : paths.directory) / file).string();
    // A side written as it is has the ids it was read with, not those the comparison gave it.
    std::vector<std::pair<IDObject*, QlId>> renewed;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The second argument is false for a unit of the right project and true for any other.
    if (m_asIs && manager)
        renewed = manager->restoreRenewedIdsOfSide(m_unit, m_unit->GetMyProject() != manager->getRightProject());
    const bool written = project ? WriteProject(*m_unit, target) : WriteUnit(*m_unit, target);
    // Done before the result is tested, so a failed write also gets the comparison's ids back.
    CZeltaVineManager::putBackRenewedIds(renewed);
    if (!written) return false;
    // Uses the directory as given: with an empty one the target is "./file" but the remembered
    // path is just the file name.
    m_savedPath = (fs::path(paths.directory) / file).string();
    return true;
}

bool CZVMergeResultingUnit::WriteUnit(IUnit& unit, const std::string& file)
{
    // Written under the save's name; the unit's own file name stays and names it in its references.
    std::string error;
    const bool saved = unit.qlxSave2File(UnitFormat::writeVersion(), file, &error);
    if (!saved) notifyUser(error.empty() ? "Cannot write " + file : error, 1);
    return saved;
}

bool CZVMergeResultingUnit::WriteProject(IUnit& project, const std::string& file)
{
    auto& p = static_cast<IProject&>(project);
    const std::string ownDir = p.getDirectory();
    try {
        CurrentProject::qlxWriteProject(p, file, UnitFormat::writeVersion());
    } catch (const UnitFormatError& e) {
        // The project's directory from before the write is put back when writing fails, so the
        // model does not stay pointed at the target folder.
        p.setDirectory(ownDir);
        notifyUser(e.what(), 1);
        return false;
    }
    return true;
}
