// Reading projects and units: the project file, then the units it lists, depth-first.
#include <cerrno>
#include <filesystem>
#include <new>
#include <unordered_map>

#include "platform/repository/IPMeterGUI.h"
#include "platform/repository/IProject.h"
#include "platform/repository/ModelFileBytes.h"
#include "platform/repository/ProjectLoading.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitLoadJournal.h"
#include "platform/repository/UnitLoadProgress.h"
#include "platform/repository/UnitReader.h"
#include "platform/repository/UnitReaderCache.h"
#include "platform/repository/UnitWriter.h"
#include "platform/util/HeapPrefaulter.h"
#include "platform/util/QlBulkWorkSizes.h"

namespace {
namespace fs = std::filesystem;

std::size_t depthOf(const IDObject& e)
{
    std::size_t d = 0;
    for (const IDObject* o = e.getOwner(); o; o = o->getOwner()) ++d;
    return d;
}

// Loads units listed in files of their own into their stubs, and checks that no file is listed
// twice (cycles the reader refuses as it meets them).
class UnitLoader {
public:
    UnitLoader(IProject& project, bool withDescendants, UnitReaderCache& cache, UnitLoadJournal& journal)
        : m_project(project), m_withDescendants(withDescendants), m_cache(cache), m_journal(journal)
    {
    }

    // The unit files that root and the elements below it already stand for, so that a file read
    // now may not be listed again.
    void knowUnitsBelow(const IDObject& root)
    {
        std::vector<const IDObject*> todo{&root};
        while (!todo.empty()) {
            const IDObject* e = todo.back();
            todo.pop_back();
            for (const auto& c : e->aggregates()) todo.push_back(c.get());
            auto* unit = dynamic_cast<const IUnit*>(e);
            if (!unit || unit->getFileName().empty() || (e != &root && !UnitWriter::storedApart(*e))) continue;
            const IUnit* listing = e->getOwner() ? e->getOwner()->getSaveUnit() : nullptr;
            m_listed.emplace(unit->getFileName(), Origin{listing ? listing->getFullFileName() : std::string(), 0});
        }
    }

    // Loads the units that reader's file (named name in the project) lists, and those below them.
    void loadListed(const UnitReader& reader, const std::string& path, const std::string& name)
    {
        m_listed.emplace(name, Origin{path, 0});
        queue(reader, path);
        run();
    }

    // Reads the stub's file into it; false when the file does not exist. listing names the file
    // and line that list the stub, when known.
    bool fill(IUnit& stub, std::size_t depth, const std::string& listing = {}, std::size_t line = 0)
    {
        if (stub.getFileName().empty()) throw UnitFormatError(listing, line, "the unit has no file name");
        const std::string path = UnitFileNames::joinPath(m_project.getDirectory(), stub.getFileName());
        UnitReader reader(path, &m_project, &m_cache, &m_journal);
        UnitReader::Target target;
        target.stub = &stub;
        target.depth = depth;
        target.listedIn = listing;
        target.listedAt = line;
        if (!reader.readFile(m_buffer, target)) return false;
        queue(reader, path);
        return true;
    }

    void queue(const UnitReader& reader, const std::string& path)
    {
        const auto& nested = reader.nestedUnits();
        m_files.push_back(path);
        for (auto it = nested.rbegin(); it != nested.rend(); ++it)
            m_todo.push_back({it->stub, it->line, it->depth, m_files.size() - 1});
        m_listedCount += nested.size();
    }

    void run()
    {
        while (!m_todo.empty()) {
            Pending p = m_todo.back();
            m_todo.pop_back();
            check(p);
            // Without descendants the stubs listed are what is read: a step each.
            if (m_withDescendants) fill(*p.stub, p.depth, m_files[p.listingFile], p.line);
            if (m_progress) m_progress->reach(m_listedCount, ++m_readCount);
        }
    }

    // Steps for the meter, one per unit file read (per stub listed, without descendants).
    void showProgress(UnitLoadProgress& progress) { m_progress = &progress; }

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
        auto [it, fresh] = m_listed.emplace(file, Origin{listing, p.line});
        if (fresh) return;
        std::string first = it->second.file.empty() ? std::string("the project") : it->second.file;
        if (it->second.line) first += " line " + std::to_string(it->second.line);
        throw UnitFormatError(listing, p.line,
                              "unit file '" + file + "' is listed twice (first in " + first + "); expected each unit file once");
    }

    IProject& m_project;
    bool m_withDescendants;
    UnitReaderCache& m_cache;
    UnitLoadJournal& m_journal;
    UnitFileIO::Buffer m_buffer;
    std::vector<std::string> m_files;
    std::vector<Pending> m_todo;
    std::unordered_map<std::string, Origin> m_listed;
    UnitLoadProgress* m_progress = nullptr;
    std::size_t m_listedCount = 0;
    std::size_t m_readCount = 0;
};

// Reads a project or unit file that the caller names; a missing one is an error too.
void readNamedFile(UnitReader& reader, UnitFileIO::Buffer& buffer, const UnitReader::Target& target,
                   const std::string& path)
{
    if (!reader.readFile(buffer, target))
        throw UnitFormatError(path, 0, "cannot read: " + UnitFileIO::errorText(ENOENT));
}

} // namespace

namespace ProjectLoading {

std::string folderOf(const std::string& path)
{
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::unique_ptr<IProject> readProjectSerially(const std::string& projectFile, bool withDescendants)
{
    UnitReaderCache cache;
    UnitLoadJournal journal;
    UnitReader reader(projectFile, nullptr, &cache, &journal);
    const std::string name = fs::path(projectFile).filename().string();
    {
        UnitFileIO::Buffer buffer;
        UnitReader::Target target;
        target.fileName = name;
        readNamedFile(reader, buffer, target, projectFile);
    }
    std::unique_ptr<IProject> project = reader.takeProject();
    project->setDirectory(folderOf(projectFile));
    project->setFileName(name);
    // A whole project: room for the texts of all its units.
    if (withDescendants) cache.fitTo(UnitReader::kMaxFileBytes);
    UnitLoadProgress progress("Loading " + name);
    UnitLoader loader(*project, withDescendants, cache, journal);
    loader.showProgress(progress);
    loader.loadListed(reader, projectFile, name);
    return project;
}

} // namespace ProjectLoading

namespace CurrentProject {

std::unique_ptr<IProject> qlxReadProject(const std::string& projectFile, bool withDescendants)
{
    if (!withDescendants) {
        HeapPrefaulter prefaulter(ModelFileBytes::of(projectFile, false, QlBulkWorkSizes::kPrefaultLoadBytes));
        return ProjectLoading::readProjectSerially(projectFile, false);
    }
    return std::move(qlxReadProjects({projectFile}).front());
}

IUnit* qlxReadUnit(IProject& project, const std::string& unitFile, bool withDescendants, IDObject* owner)
{
    if (!owner) owner = &project;
    if (owner->GetMyProject() != &project)
        throw UnitFormatError(unitFile, 0, "the element to read the unit into is not in the project");
    HeapPrefaulter prefaulter(ModelFileBytes::of(unitFile, withDescendants, QlBulkWorkSizes::kPrefaultLoadBytes));
    // Relative to the project folder when it lies inside it.
    std::string name = unitFile;
    if (!project.getDirectory().empty()) {
        std::error_code ec;
        fs::path rel = fs::absolute(unitFile, ec).lexically_normal().lexically_relative(
            fs::absolute(project.getDirectory(), ec).lexically_normal());
        if (!ec && !rel.empty() && *rel.begin() != "..") name = rel.string();
        else name = fs::absolute(unitFile, ec).lexically_normal().string();
    }
    UnitReaderCache cache;
    UnitLoadJournal journal;
    UnitLoader loader(project, withDescendants, cache, journal);
    loader.knowUnitsBelow(project);
    UnitReader reader(unitFile, &project, &cache, &journal);
    try {
        UnitFileIO::Buffer buffer;
        UnitReader::Target target;
        target.owner = owner;
        target.depth = depthOf(*owner) + 1;
        target.fileName = name;
        readNamedFile(reader, buffer, target, unitFile);
        buffer = UnitFileIO::Buffer();
        auto* unit = dynamic_cast<IUnit*>(reader.root());   // the reader makes units only
        unit->setFileName(name);
        loader.loadListed(reader, unitFile, name);
        return unit;
    } catch (const std::bad_alloc&) {
        if (reader.root()) owner->removeAggregate(reader.root());
        journal.restore(project);
        throw UnitFormatError(unitFile, 0, "out of memory; expected a unit that fits in memory");
    } catch (...) {
        if (reader.root()) owner->removeAggregate(reader.root());
        journal.restore(project);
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
    UnitLoadJournal journal;
    auto putBack = [&](const std::string& why) {
        while (stub.aggregates().size() > children) stub.removeAggregate(stub.aggregates().back().get());
        journal.restore(*this);
        stub.setAttributes(std::move(attrs));
        stub.setReferences(std::move(refs));
        stub.setFlags(flags);
        stub.setArchiveVersion(archive);
        if (error) *error = why;
        return false;
    };
    try {
        UnitReaderCache cache;
        UnitLoader loader(*this, true, cache, journal);
        // Opened without descendants, a comparison reads its units here: as each stub is needed.
        UnitLoadProgress progress("Loading " + fs::path(stub.getFileName()).filename().string());
        loader.showProgress(progress);
        loader.knowUnitsBelow(*this);
        if (!loader.fill(stub, depthOf(stub))) {
            if (error) *error = UnitFileNames::joinPath(getDirectory(), stub.getFileName()) + ": the unit file does not exist";
            return false;
        }
        loader.run();
        return true;
    } catch (const UnitFormatError& e) {
        return putBack(e.what());
    } catch (const std::bad_alloc&) {
        return putBack(stub.getFullFileName() + ": out of memory; expected a unit that fits in memory");
    }
}
