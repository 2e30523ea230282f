// Reading whole projects on every core: the projects at the same time, and within each the unit
// files on a pool of threads, then every id registered in one pass, in the serial load's order.
//
// What the threads share, and how:
// - The elements: a unit file is read straight into its stub, by one task only; a task starts
//   once the file that lists the stub is read, and reads the stub's owners (their ids, file names)
//   only, which no task changes any more.
// - The project's id index: not touched by the reading tasks (UnitReader's unregistered mode);
//   once all are done, one task per project fills it, file by file in the serial order, with
//   the serial rules (an unresolved placeholder gives way, any other id taken is a failure).
// - StringPool and the metaclass registry: process-wide, safe for threads (see there).
// - The unit files claimed for reading: one set per project, under its mutex.
// - Reader caches and read buffers: one per pool thread. The active project and the engine's
//   caches are not touched by a load.
// Progress goes to the installed meter from the loading thread only (it owns the meter).
//
// Any failure (a unit that does not read, an id taken twice, a file listed twice) drops the
// project and loads it again serially: that load gives the serial error by construction, and
// the first failing project in the caller's order is the one reported.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <unordered_set>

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
#include "platform/util/HeapPrefaulter.h"
#include "platform/util/QlBulkWorkSizes.h"
#include "platform/util/QlWorkPool.h"

namespace {
namespace fs = std::filesystem;

// One file read: what it attached (in registration order) and the units it lists, each with the
// record of its own file once read (null: not read, the file missing).
struct FileRecord {
    std::vector<IDObject*> attached;
    std::vector<UnitReader::NestedUnit> nested;
    std::vector<std::unique_ptr<FileRecord>> children;   // one slot per nested unit, each set by one task
    std::string path;
};

struct ProjectLoad {
    std::string file;
    std::unique_ptr<IProject> project;
    FileRecord root;
    std::atomic<bool> failed{false};
    std::mutex claimsMutex;
    std::unordered_set<std::string> claimed;   // unit file names taken for reading
};

// Scratch of one pool thread.
struct WorkerScratch {
    UnitFileIO::Buffer buffer;
    UnitReaderCache cache;
    UnitLoadJournal journal;   // unused: the unregistered mode displaces nothing
};

class ParallelLoad {
public:
    ParallelLoad(const std::vector<std::string>& files, unsigned workers)
        : m_scratch(workers), m_loads(files.size()), m_pool(workers)
    {
        for (std::size_t i = 0; i < files.size(); ++i) m_loads[i].file = files[i];
        for (WorkerScratch& s : m_scratch) s.cache.fitTo(UnitReader::kMaxFileBytes);
    }

    std::vector<std::unique_ptr<IProject>> run()
    {
        for (ProjectLoad& load : m_loads)
            m_pool.post([this, &load](unsigned worker) { readProjectFile(load, worker); });
        UnitLoadProgress progress(m_loads.size() == 1 ? "Loading " + fs::path(m_loads[0].file).filename().string()
                                                   : "Loading " + std::to_string(m_loads.size()) + " projects");
        m_pool.wait([&] { progress.reach(m_listed.load(), m_read.load()); });
        progress.finish();

        // Each project's index by a task of its own (the indexes are apart).
        for (ProjectLoad& load : m_loads)
            if (!load.failed)
                m_pool.post([&load](unsigned) {
                    try {
                        load.failed = !link(load);
                    } catch (...) {
                        load.failed = true;
                    }
                });
        m_pool.wait();

        std::vector<std::unique_ptr<IProject>> out(m_loads.size());
        std::exception_ptr firstError;
        for (std::size_t i = 0; i < m_loads.size(); ++i) {
            ProjectLoad& load = m_loads[i];
            if (!load.failed) {
                out[i] = std::move(load.project);
                continue;
            }
            // Again serially, for the serial error (or the project, should the files have changed).
            load.project.reset();
            if (firstError) continue;
            try {
                out[i] = ProjectLoading::readProjectSerially(load.file, true);
            } catch (...) {
                firstError = std::current_exception();
            }
        }
        if (firstError) std::rethrow_exception(firstError);
        return out;
    }

private:
    void readProjectFile(ProjectLoad& load, unsigned worker)
    {
        try {
            WorkerScratch& scratch = m_scratch[worker];
            const std::string name = fs::path(load.file).filename().string();
            UnitReader reader(load.file, nullptr, &scratch.cache, &scratch.journal);
            UnitReader::Target target;
            target.fileName = name;
            if (!reader.readFile(scratch.buffer, target)) throw UnitFormatError(load.file, 0, "missing");
            load.project = reader.takeProject();
            load.project->setDirectory(ProjectLoading::folderOf(load.file));
            load.project->setFileName(name);
            load.claimed.insert(name);
            load.root.path = load.file;
            listUnits(load, load.root, reader);
        } catch (...) {
            load.failed = true;
        }
    }

    void readUnit(ProjectLoad& load, FileRecord& listing, std::size_t index, unsigned worker)
    {
        if (load.failed) return;
        try {
            WorkerScratch& scratch = m_scratch[worker];
            const UnitReader::NestedUnit& unit = listing.nested[index];
            auto record = std::make_unique<FileRecord>();
            record->path = UnitFileNames::joinPath(load.project->getDirectory(), unit.stub->getFileName());
            UnitReader reader(record->path, load.project.get(), &scratch.cache, &scratch.journal);
            UnitReader::Target target;
            target.stub = unit.stub;
            target.depth = unit.depth;
            target.listedIn = listing.path;
            target.listedAt = unit.line;
            target.unregistered = &record->attached;
            const bool found = reader.readFile(scratch.buffer, target);
            ++m_read;
            if (!found) return;   // stays a stub
            FileRecord& read = *(listing.children[index] = std::move(record));
            listUnits(load, read, reader);
        } catch (...) {
            load.failed = true;
        }
    }

    // Claims the files reader's file lists and posts a task for each.
    void listUnits(ProjectLoad& load, FileRecord& record, const UnitReader& reader)
    {
        record.nested = reader.nestedUnits();
        record.children.resize(record.nested.size());
        {
            std::lock_guard lock(load.claimsMutex);
            for (const UnitReader::NestedUnit& unit : record.nested)
                if (!load.claimed.insert(unit.stub->getFileName()).second) {
                    load.failed = true;   // listed twice: the serial load names both places
                    return;
                }
        }
        m_listed += record.nested.size();
        for (std::size_t i = 0; i < record.nested.size(); ++i)
            m_pool.post([this, &load, &record, i](unsigned worker) { readUnit(load, record, i, worker); });
    }

    // Registers the ids the tasks left out, file by file in the serial load's order (depth-first
    // in listing order) with its rules; false where the serial load fails.
    static bool link(ProjectLoad& load)
    {
        QlIdManager& ids = load.project->idManager();
        std::size_t total = 0;
        std::vector<const FileRecord*> todo{&load.root};
        while (!todo.empty()) {
            const FileRecord* r = todo.back();
            todo.pop_back();
            total += r->attached.size();
            for (const auto& c : r->children)
                if (c) todo.push_back(c.get());
        }
        ids.reserve(ids.size() + total);
        todo.assign(1, &load.root);
        while (!todo.empty()) {
            const FileRecord* r = todo.back();
            todo.pop_back();
            for (IDObject* e : r->attached) {
                if (ids.add(e->getID(), e)) continue;
                IDObject* other = ids.getById(e->getID());
                if (!other || other == e || !other->isUR()) return false;
                ids.remove(e->getID(), other);   // the placeholder gives way
                ids.add(e->getID(), e);
            }
            for (auto it = r->children.rbegin(); it != r->children.rend(); ++it)
                if (*it) todo.push_back(it->get());
        }
        return true;
    }

    std::vector<WorkerScratch> m_scratch;
    std::vector<ProjectLoad> m_loads;
    std::atomic<std::size_t> m_listed{0};
    std::atomic<std::size_t> m_read{0};
    QlWorkPool m_pool;   // last: gone first, once its tasks are done
};
} // namespace

namespace CurrentProject {

std::vector<std::unique_ptr<IProject>> qlxReadProjects(const std::vector<std::string>& projectFiles, unsigned workers)
{
    if (projectFiles.empty()) return {};
    // Small projects load serially: starting and waiting on a pool costs more than their reading.
    constexpr std::uint64_t kEnough = std::max(QlBulkWorkSizes::kParallelLoadBytes, QlBulkWorkSizes::kPrefaultLoadBytes);
    std::uint64_t bytes = 0;
    for (const std::string& file : projectFiles)
        if (bytes < kEnough) bytes += ModelFileBytes::of(file, true, kEnough - bytes);
    // On one or two cores the serial load is as fast: its heap prefaulter keeps the second core
    // busy already, while a pool's threads allocate from arenas of their own that it cannot reach.
    if (workers == 0)
        workers = QlWorkPool::usableCores() < 3 || bytes < QlBulkWorkSizes::kParallelLoadBytes ? 1 : QlWorkPool::usableCores();
    if (workers == 1) {
        HeapPrefaulter prefaulter(bytes);   // once for all the projects
        std::vector<std::unique_ptr<IProject>> out;
        for (const std::string& file : projectFiles) out.push_back(ProjectLoading::readProjectSerially(file, true));
        return out;
    }
    // The pool and its scratch first: made under the prefaulter, they would start the heap's big
    // lead on this thread, which the reading barely uses.
    ParallelLoad load(projectFiles, workers);
    // The heap grows in big steps and is not trimmed while the load runs: every pool thread
    // allocates from an arena of its own, and small steps of each (a system call that stops all
    // threads' page faults) cost more than the reading itself.
    HeapPrefaulter prefaulter(bytes);
    return load.run();
}

} // namespace CurrentProject
