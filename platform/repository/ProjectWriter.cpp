// Writing projects and single units.
#include <cerrno>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/repository/IProject.h"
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

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           UnitFileNames::lowerCase(text.substr(text.size() - suffix.size())) == UnitFileNames::lowerCase(suffix);
}

bool samePath(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// A stub's content is only on disk: when the project moves, its file goes along as it is, with the
// files of the units it lists. Files missing in the old folder stay missing.
void copyUnitFiles(const std::string& file, const std::string& from, const std::string& to)
{
    if (samePath(UnitFileNames::joinPath(from, file), UnitFileNames::joinPath(to, file))) return;
    std::vector<std::string> todo{file};
    std::unordered_set<std::string> seen{file};
    UnitFileIO::Buffer text;
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        const std::string source = UnitFileNames::joinPath(from, name);
        UnitFileIO::ReadFailure failure = UnitFileIO::readFile(source, text, UnitReader::kMaxFileBytes);
        if (failure.err == ENOENT) continue;
        if (failure) throw UnitFormatError(source, 0, "cannot read: " + failure.text);
        UnitFileIO::writeFile(UnitFileNames::joinPath(to, name), text.view());
        for (std::string& listed : UnitReader::listedFiles(text.view()))
            if (seen.insert(listed).second) todo.push_back(std::move(listed));
    }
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

    UnitWriter writer(version, &project);
    std::string buffer;
    std::vector<const IUnit*> units;
    writer.write(project, buffer, &units);
    UnitFileIO::writeFile(projectPath, buffer);
    while (!units.empty()) {
        const IUnit* unit = units.back();
        units.pop_back();
        const std::string target = UnitFileNames::joinPath(folder, unit->getFileName());
        if (unit->isStub()) {
            if (!oldFolder.empty()) copyUnitFiles(unit->getFileName(), oldFolder, folder);
            continue;
        }
        buffer.clear();
        writer.write(*unit, buffer, &units);
        UnitFileIO::writeFile(target, buffer);
    }
    project.setDirectory(folder);
}

} // namespace CurrentProject

bool IUnit::qlxSave2File(std::string* error) { return qlxSave2File(UnitFormat::writeVersion(), error); }

bool IUnit::qlxSave2File(FormatVersion version, std::string* error)
{
    try {
        if (isStub()) return true;   // nothing loaded to write; its file stays as it is
        IProject* project = GetMyProject();
        IDObject& top = project ? static_cast<IDObject&>(*project) : const_cast<IDObject&>(*root());
        prepareUnits(top, this, getFullFileName());
        std::string buffer;
        UnitWriter(version, project).write(*this, buffer, nullptr);
        UnitFileIO::writeFile(getFullFileName(), buffer);
        return true;
    } catch (const UnitFormatError& e) {
        if (error) *error = e.what();
        return false;
    }
}
