// Writing projects and single units.
#include <cerrno>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/repository/IProject.h"
#include "platform/repository/SaveFolderLock.h"
#include "platform/repository/StagedProjectWriter.h"
#include "platform/repository/StagedSaveFolder.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitReader.h"
#include "platform/repository/UnitWriter.h"

namespace {
namespace fs = std::filesystem;

// Gives every element below root an id and every unit stored apart a file name, and checks that
// no two units share a file. self (the unit written on its own) may have an absolute name.
void prepareUnits(IDObject& root, const IUnit* self, const std::string& where)
{
    std::unordered_map<std::string, const IUnit*> byName;
    std::unordered_set<std::string> lowerNames;
    std::vector<IUnit*> nameless;
    std::vector<IDObject*> todo{&root};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        if (e != &root && UnitWriter::isBarePlaceholder(*e)) continue;   // not written
        if (e->getID().isNull()) e->qlxSetId(QlId::newUUID());
        for (auto it = e->aggregates().rbegin(); it != e->aggregates().rend(); ++it) todo.push_back(it->get());
        if (e != &root && e != self && !UnitWriter::storedApart(*e)) continue;
        auto* unit = dynamic_cast<IUnit*>(e);
        if (!unit) continue;
        const std::string& name = unit->getFileName();
        if (name.empty()) {
            nameless.push_back(unit);
            continue;
        }
        std::string why;
        bool absoluteSelf = unit == self && name.front() == '/';
        if (e != &root && !absoluteSelf && !UnitFileNames::isSafeRelativePath(name, &why))
            throw UnitFormatError(where, 0, "unusable unit file name '" + name + "' of " + unit->getFullPathName() + ": " + why);
        auto [it, fresh] = byName.emplace(name, unit);
        if (!fresh)
            throw UnitFormatError(where, 0, "two units would be written to the same file '" + name + "': " +
                                                it->second->getFullPathName() + " and " + unit->getFullPathName());
        lowerNames.insert(UnitFileNames::lowerCase(name));
    }
    for (IUnit* unit : nameless) unit->setFileName(UnitFileNames::makeUnique(unit->name(), unit->metaClass(), lowerNames));
}

// The files of the result saved in folder before: its project file and the files it lists, and
// theirs. Files that cannot be read are left out.
std::unordered_set<std::string> earlierResult(const std::string& folder, const std::string& projectFile)
{
    std::unordered_set<std::string> files;
    std::vector<std::string> todo{projectFile};
    UnitFileIO::Buffer buffer;
    while (!todo.empty()) {
        std::string name = todo.back();
        todo.pop_back();
        if (UnitFileIO::readFile(UnitFileNames::joinPath(folder, name), buffer, UnitReader::kMaxFileBytes)) continue;
        files.insert(name);
        for (std::string& listed : UnitReader::listedFiles(buffer.view()))
            if (!files.count(listed)) todo.push_back(std::move(listed));
    }
    return files;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           UnitFileNames::lowerCase(text.substr(text.size() - suffix.size())) == UnitFileNames::lowerCase(suffix);
}

} // namespace

namespace CurrentProject {

void qlxWriteProject(IProject& project, const std::string& path) { qlxWriteProject(project, path, UnitFormat::writeVersion()); }

void qlxWriteProject(IProject& project, const std::string& path, FormatVersion version)
{
    std::string folder;
    std::string fileName;
    if (endsWithNoCase(path, UnitFormat::projectExtension())) {
        fs::path p(path);
        folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
        fileName = p.filename().string();
    } else {
        folder = path.empty() ? std::string(".") : path;
        fileName = fs::path(project.getFileName()).filename().string();
        if (fileName.empty()) {
            std::unordered_set<std::string> none;
            fileName = UnitFileNames::makeUnique(project.name(), project.metaClass(), none);
        }
    }
    const std::string projectPath = UnitFileNames::joinPath(folder, fileName);
    const std::string oldFolder = project.getDirectory();
    const std::string oldFileName = project.getFileName();
    project.setFileName(fileName);
    try {
        prepareUnits(project, nullptr, projectPath);
    } catch (...) {
        project.setFileName(oldFileName);
        throw;
    }

    // The whole result is written beside the folder and swapped in: the folder holds the earlier
    // result or the new one, never a mix; files of the earlier result the new one does not list go.
    try {
        StagedSaveFolder save(folder);
        StagedProjectWriter(project, version, save.stagingPath(), oldFolder)
            .write(UnitFileNames::joinPath(save.stagingPath(), fileName));
        save.commit(earlierResult(folder, fileName));
    } catch (...) {
        project.setFileName(oldFileName);
        throw;
    }
    project.setDirectory(folder);
}

} // namespace CurrentProject

bool IUnit::qlxSave2File(std::string* error) { return qlxSave2File(UnitFormat::writeVersion(), error); }

bool IUnit::qlxSave2File(FormatVersion version, std::string* error) { return qlxSave2File(version, getFullFileName(), error); }

bool IUnit::qlxSave2File(FormatVersion version, const std::string& path, std::string* error)
{
    try {
        if (isStub()) return true;   // nothing loaded to write; its file stays as it is
        IProject* project = GetMyProject();
        IDObject& top = project ? static_cast<IDObject&>(*project) : const_cast<IDObject&>(*root());
        prepareUnits(top, this, path);
        std::string buffer;
        UnitWriter writer(version, project);
        writer.keepOwnerPathsAsReadIn(this);
        writer.write(*this, buffer, nullptr);
        const std::string folder = fs::path(path).parent_path().string();
        SaveFolderLock lock(folder, path);
        StagedSaveFolder::removeDeadLeftovers(folder);
        UnitFileIO::writeFile(path, buffer);
        return true;
    } catch (const UnitFormatError& e) {
        if (error) *error = e.what();
        return false;
    }
}
