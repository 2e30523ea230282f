// Reading projects and units: the project file, then the units it lists, depth-first.
#include <cerrno>
#include <filesystem>
#include <unordered_map>

#include "platform/repository/HeapPrefaulter.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitReader.h"
#include "platform/repository/UnitReaderCache.h"

namespace {
namespace fs = std::filesystem;

std::size_t depthOf(const IDObject& e)
{
    std::size_t d = 0;
    for (const IDObject* o = e.getOwner(); o; o = o->getOwner()) ++d;
    return d;
}

// Loads units listed in files of their own into their stubs, and checks that no file is listed
// twice or inside itself.
class UnitLoader {
public:
    UnitLoader(IProject& project, bool withDescendants, UnitReaderCache& cache)
        : m_project(project), m_withDescendants(withDescendants), m_cache(cache)
    {
    }

    // Loads the units that reader's file (named name in the project) lists, and those below them.
    void loadListed(const UnitReader& reader, const std::string& path, const std::string& name)
    {
        m_listed.emplace(name, Origin{path, 0});
        queue(reader, path);
        run();
    }

    // Reads the stub's file into it; false when the file does not exist.
    bool fill(IUnit& stub, std::size_t depth)
    {
        if (stub.getFileName().empty()) throw UnitFormatError(stub.getFileName(), 0, "the unit has no file name");
        const std::string path = UnitFileNames::joinPath(m_project.getDirectory(), stub.getFileName());
        int err = UnitFileIO::readWholeFile(path, m_buffer);
        if (err == ENOENT || err == ENOTDIR) return false;
        if (err) throw UnitFormatError(path, 0, "cannot read: " + UnitFileIO::errorText(err));
        UnitReader reader(path, &m_project, &m_cache);
        reader.read(m_buffer.view(), {&stub, nullptr, depth});
        queue(reader, path);
        return true;
    }

    void queue(const UnitReader& reader, const std::string& path)
    {
        const auto& nested = reader.nestedUnits();
        m_files.push_back(path);
        for (auto it = nested.rbegin(); it != nested.rend(); ++it)
            m_todo.push_back({it->stub, it->line, it->depth, m_files.size() - 1});
    }

    void run()
    {
        while (!m_todo.empty()) {
            Pending p = m_todo.back();
            m_todo.pop_back();
            check(p);
            if (m_withDescendants) fill(*p.stub, p.depth);
        }
    }

private:
    struct Origin {
        std::string file;
        std::size_t line;
    };
    struct Pending {
        IUnit* stub;
        std::size_t line;
        std::size_t depth;
        std::size_t listingFile;   // index in m_files
    };

    void check(const Pending& p)
    {
        const std::string& file = p.stub->getFileName();
        const std::string& listing = m_files[p.listingFile];
        for (IDObject* o = p.stub->getOwner(); o; o = o->getOwner())
            if (auto* u = dynamic_cast<IUnit*>(o); u && u->getFileName() == file)
                throw UnitFormatError(listing, p.line,
                                      "ownership cycle: unit file '" + file +
                                          "' is listed inside itself; expected each unit file below its owner only");
        auto [it, fresh] = m_listed.emplace(file, Origin{listing, p.line});
        if (!fresh)
            throw UnitFormatError(listing, p.line,
                                  "unit file '" + file + "' is listed twice (first in " + it->second.file + " line " +
                                      std::to_string(it->second.line) + "); expected each unit file once");
    }

    IProject& m_project;
    bool m_withDescendants;
    UnitReaderCache& m_cache;
    UnitFileIO::Buffer m_buffer;
    std::vector<std::string> m_files;
    std::vector<Pending> m_todo;
    std::unordered_map<std::string, Origin> m_listed;
};

void readOrThrow(const std::string& path, UnitFileIO::Buffer& buffer)
{
    if (int err = UnitFileIO::readWholeFile(path, buffer))
        throw UnitFormatError(path, 0, "cannot read: " + UnitFileIO::errorText(err));
}

std::string folderOf(const std::string& path)
{
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}
} // namespace

namespace CurrentProject {

std::unique_ptr<IProject> qlxReadProject(const std::string& projectFile, bool withDescendants)
{
    HeapPrefaulter prefaulter;
    UnitReaderCache cache;
    UnitReader reader(projectFile, nullptr, &cache);
    {
        UnitFileIO::Buffer buffer;
        readOrThrow(projectFile, buffer);
        reader.read(buffer.view(), {});
    }
    std::unique_ptr<IProject> project = reader.takeProject();
    project->setDirectory(folderOf(projectFile));
    std::string name = fs::path(projectFile).filename().string();
    project->setFileName(name);
    UnitLoader(*project, withDescendants, cache).loadListed(reader, projectFile, name);
    return project;
}

IUnit* qlxReadUnit(IProject& project, const std::string& unitFile, bool withDescendants, IDObject* owner)
{
    if (!owner) owner = &project;
    if (owner->GetMyProject() != &project)
        throw UnitFormatError(unitFile, 0, "the element to read the unit into is not in the project");
    HeapPrefaulter prefaulter;
    UnitFileIO::Buffer buffer;
    readOrThrow(unitFile, buffer);
    UnitReaderCache cache;
    UnitReader reader(unitFile, &project, &cache);
    auto undo = [&] {
        if (reader.root()) owner->removeAggregate(reader.root());
    };
    try {
        reader.read(buffer.view(), {nullptr, owner, depthOf(*owner) + 1});
        buffer = UnitFileIO::Buffer();
        auto* unit = dynamic_cast<IUnit*>(reader.root());   // the reader makes units only
        // Relative to the project folder when it lies inside it.
        std::string name = unitFile;
        if (!project.getDirectory().empty()) {
            std::error_code ec;
            fs::path rel = fs::absolute(unitFile, ec).lexically_normal().lexically_relative(
                fs::absolute(project.getDirectory(), ec).lexically_normal());
            if (!ec && !rel.empty() && *rel.begin() != "..") name = rel.string();
            else name = fs::absolute(unitFile, ec).lexically_normal().string();
        }
        unit->setFileName(name);
        UnitLoader(project, withDescendants, cache).loadListed(reader, unitFile, name);
        return unit;
    } catch (...) {
        undo();
        throw;
    }
}

} // namespace CurrentProject

bool IProject::loadStub(IUnit& stub, std::string* error)
{
    if (!stub.isStub()) return true;
    if (stub.GetMyProject() != this) {
        if (error) *error = "the unit is not in this project";
        return false;
    }
    // Everything the load may change, to put back on failure.
    std::vector<SAttr> attrs = stub.attributes();
    std::vector<SRefList> refs = stub.references();
    const std::uint32_t flags = stub.getFlags();
    const int archive = stub.getArchiveVersion();
    const std::size_t children = stub.aggregates().size();
    try {
        UnitReaderCache cache;
        UnitLoader loader(*this, true, cache);
        if (!loader.fill(stub, depthOf(stub))) {
            if (error) *error = UnitFileNames::joinPath(getDirectory(), stub.getFileName()) + ": the unit file does not exist";
            return false;
        }
        loader.run();
        return true;
    } catch (const UnitFormatError& e) {
        while (stub.aggregates().size() > children) stub.removeAggregate(stub.aggregates().back().get());
        stub.setAttributes(std::move(attrs));
        stub.setReferences(std::move(refs));
        stub.setFlags(flags);
        stub.setArchiveVersion(archive);
        if (error) *error = e.what();
        return false;
    }
}
