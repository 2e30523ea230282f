/*
 * Writes the project file on the calling thread, then one pool task per nested unit; each task
 * writes its own file and posts the units found below it, so the tree is walked from the top down
 * in parallel. Stubs are copied from the old folder instead. Tasks record their failures in a
 * shared Staging, which makes later tasks skip their work. The caller waits for the pool, and only
 * then is the recorded failure rethrown.
 */
#include "platform/repository/StagedProjectWriter.h"

#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include "platform/repository/IProject.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitLoadProgress.h"
#include "platform/repository/UnitReader.h"
#include "platform/repository/UnitWriter.h"
#include "platform/util/QlBulkWorkSizes.h"
#include "platform/util/QlWorkPool.h"

namespace {
namespace fs = std::filesystem;

// equivalent asks the disk and fails for a path that does not exist. The normalized absolute paths
// then decide, so a/./b and a/b match even before either is created.
bool samePath(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Where a unit stands in the listing order: its indexes from the project down.
using Rank = std::vector<std::size_t>;

// The first failure of the pool's tasks, under mutex. The elements are only read while the
// tasks run (each by its own UnitWriter).
class Staging {
public:
    // Ranks compare lexicographically, a parent before what is below it: {2} < {2,0} < {3}. A
    // failure of {2,0} that arrives after one of {3} therefore replaces it, while one of {4} is
    // dropped.
    void fail(const Rank& rank, std::exception_ptr error)
    {
        std::lock_guard lock(m_mutex);
        if (!m_error || rank < m_errorRank) {
            m_error = std::move(error);
            m_errorRank = rank;
        }
    }
    bool failed()
    {
        std::lock_guard lock(m_mutex);
        return m_error != nullptr;
    }
    // Reads m_error without the mutex, so it may be called only once no task is running.
    void finish()
    {
        if (m_error) std::rethrow_exception(m_error);
    }

private:
    std::mutex m_mutex;
    std::exception_ptr m_error;
    Rank m_errorRank;
};

struct WorkerScratch {
    std::unique_ptr<UnitWriter> writer;
    std::string text;
    UnitFileIO::Buffer copied;
};
} // namespace

StagedProjectWriter::StagedProjectWriter(const IProject& project, FormatVersion version, std::string folder,
                                         std::string oldFolder, unsigned workers)
    : m_project(project), m_version(version), m_folder(std::move(folder)), m_oldFolder(std::move(oldFolder)),
      m_workers(workers)
{
}

void StagedProjectWriter::write(const std::string& projectPath)
{
    Staging staging;
    // Units known and units written, the project file among them; the bar is told on this thread.
    std::atomic<std::size_t> known{1}, written{0};
    UnitLoadProgress progress("Saving " + fs::path(projectPath).filename().string());
    {
        // A small project is written on this thread: starting a pool costs more than its files.
        QlWorkPool pool(m_workers || m_project.idManager().size() >= QlBulkWorkSizes::kParallelWriteElements
                            ? m_workers
                            : QlWorkPool::kOnWaitingThread);
        // One entry per pool thread, picked by the worker index, so tasks running side by side
        // share no writer or buffer and need no lock for them.
        std::vector<WorkerScratch> scratch(pool.threads());
        for (WorkerScratch& s : scratch) s.writer = std::make_unique<UnitWriter>(m_version, &m_project);

        // A stub's content is only on disk: its file goes along as it is, with the files of the units
        // it lists. Files missing in the old folder stay missing.
        auto copyStub = [&](const std::string& file, WorkerScratch& s) {
            if (m_oldFolder.empty() || samePath(UnitFileNames::joinPath(m_oldFolder, file), UnitFileNames::joinPath(m_folder, file)))
                return;
            std::vector<std::string> todo{file};
            // Names queued so far: a file listed twice is copied once, and files that list each
            // other do not keep the loop going.
            std::unordered_set<std::string> seen{file};
            while (!todo.empty()) {
                const std::string name = todo.back();
                todo.pop_back();
                const std::string source = UnitFileNames::joinPath(m_oldFolder, name);
                UnitFileIO::ReadFailure failure = UnitFileIO::readFile(source, s.copied, UnitReader::kMaxFileBytes);
                if (failure.missing()) continue;
                if (failure) throw UnitFormatError(source, 0, "cannot read: " + failure.text);
                UnitFileIO::writeNew(UnitFileNames::joinPath(m_folder, name), s.copied.view());
                for (std::string& listed : UnitReader::listedFiles(s.copied.view()))
                    if (seen.insert(listed).second) todo.push_back(std::move(listed));
            }
        };
        std::function<void(const IUnit*, Rank)> post;
        auto writeUnit = [&](const IUnit* unit, const Rank& rank, unsigned worker) {
            // Counts on every way out, for skipped and failed units too, so that written can catch
            // up with known. The destructor runs after the nested units are posted, so known has
            // grown by then.
            struct Count {
                std::atomic<std::size_t>& n;
                ~Count() { ++n; }
            } count{written};
            if (staging.failed()) return;
            try {
                WorkerScratch& s = scratch[worker];
                if (unit->isStub()) {
                    copyStub(unit->getFileName(), s);
                    return;
                }
                std::vector<const IUnit*> nested;
                s.text.clear();
                s.writer->write(*unit, s.text, &nested);
                // Nested units are posted only after this file is written; if writing throws,
                // nothing below this unit is started.
                UnitFileIO::writeNew(UnitFileNames::joinPath(m_folder, unit->getFileName()), s.text);
                for (std::size_t i = 0; i < nested.size(); ++i) {
                    Rank below = rank;
                    below.push_back(i);
                    post(nested[i], std::move(below));
                }
            } catch (...) {
                staging.fail(rank, std::current_exception());
            }
        };
        post = [&](const IUnit* unit, Rank rank) {
            ++known;
            pool.post([&writeUnit, unit, rank = std::move(rank)](unsigned worker) { writeUnit(unit, rank, worker); });
        };

        try {
            std::vector<const IUnit*> nested;
            std::string text;
            UnitWriter(m_version, &m_project).write(m_project, text, &nested);
            UnitFileIO::writeNew(projectPath, text);
            ++written;
            for (std::size_t i = 0; i < nested.size(); ++i) post(nested[i], Rank{i});
        } catch (...) {
            // The empty rank sorts before every other, so a failure here wins over that of a unit
            // already posted.
            staging.fail({}, std::current_exception());
        }
        // The tasks refer to scratch, writeUnit and post, so the wait has to end before this block
        // does.
        pool.wait([&] { progress.reach(known.load(), written.load()); });
    }
    progress.finish();
    staging.finish();
}
