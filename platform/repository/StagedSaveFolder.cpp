#include "platform/repository/StagedSaveFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/repository/SaveFolderLock.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlWorkPool.h"

namespace {
namespace fs = std::filesystem;

// The staging folders of one target: ".NAME.zvsave-XXXXXX" beside it.
std::string stagingPrefix(const std::string& targetName) { return "." + targetName + ".zvsave-"; }

[[noreturn]] void fail(const std::string& path, const std::string& what, int err)
{
    throw UnitFormatError(path, 0, what + ": " + std::strerror(err));
}

void syncPath(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path, "cannot open to sync", errno);
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0) fail(path, "cannot sync", err);
}

// Syncs the files and folders written below dir: the file system at once (far faster than a
// sync per file of a result of thousands), then each folder.
void syncTree(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(dir, "cannot open to sync", errno);
    const int synced = ::syncfs(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0) fail(dir, "cannot sync", err);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory(ec) && !it->is_symlink(ec)) syncPath(it->path().string());
    if (ec) fail(dir, "cannot read the folder", ec.value());
    syncPath(dir);
}

// Tests stop a save at a named point (the process stops itself; the test kills or continues it).
void holdPoint(const char* point)
{
    const char* hold = std::getenv("ZV_TEST_SAVE_HOLD");
    if (!hold || std::strcmp(hold, point) != 0) return;
    std::fprintf(stderr, "save held: %s\n", point);
    std::fflush(stderr);
    ::raise(SIGSTOP);
}

void removeTree(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Removes a folder of many files: the files on a pool of threads (a disk takes removals side by
// side far faster than one after the other), then what is left.
void removeManyFiles(const std::string& path)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); ++it)
        if (!it->is_directory(ec)) files.push_back(it->path().string());
    constexpr std::size_t kChunk = 256;
    if (files.size() > kChunk) {
        QlWorkPool pool;
        for (std::size_t from = 0; from < files.size(); from += kChunk)
            pool.post([&files, from](unsigned) {
                for (std::size_t i = from; i < std::min(files.size(), from + kChunk); ++i) ::unlink(files[i].c_str());
            });
        pool.wait();
    }
    removeTree(path);
}

// A copy of a file whose link cannot be made (another owner, a file system without links).
void copyFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) fail(from, "cannot take the file over into the new result", ec.value());
    syncPath(to);
}

} // namespace

bool StagedSaveFolder::isWriteLeftover(const std::string& name, bool* writerAlive)
{
    const std::size_t mark = name.rfind(".~");
    if (mark == std::string::npos || mark == 0) return false;
    const std::size_t dash = name.find('-', mark + 2);
    if (dash == std::string::npos || dash == mark + 2 || dash + 1 == name.size()) return false;
    for (std::size_t i = mark + 2; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9')) return false;
    if (writerAlive) {
        const long pid = std::strtol(name.c_str() + mark + 2, nullptr, 10);
        *writerAlive = pid > 0 && (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM);
    }
    return true;
}

void StagedSaveFolder::removeDeadLeftovers(const std::string& folder)
{
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder.empty() ? "." : folder, ec); !ec && it != fs::directory_iterator(); ++it) {
        bool alive = true;
        if (isWriteLeftover(it->path().filename().string(), &alive) && !alive && it->is_regular_file(ec))
            ::unlink(it->path().c_str());
    }
}

StagedSaveFolder::StagedSaveFolder(const std::string& target)
{
    std::error_code ec;
    fs::path t = fs::absolute(target.empty() ? "." : target, ec).lexically_normal();
    if (!t.has_filename()) t = t.parent_path();
    m_target = t.string();
    m_parent = t.parent_path().string();
    const std::string name = t.filename().string();
    if (name.empty() || name == "." || name == "..")
        throw UnitFormatError(m_target, 0, "cannot save into this folder: it cannot be replaced as a whole");
    m_targetLock = std::make_unique<SaveFolderLock>(m_target);

    // Staging folders whose save died hold no lock; a live save's folder stays.
    const std::string prefix = stagingPrefix(name);
    for (auto it = fs::directory_iterator(m_parent, ec); !ec && it != fs::directory_iterator(); ++it) {
        const std::string entry = it->path().filename().string();
        if (!entry.starts_with(prefix)) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removeTree(it->path().string());
        ::close(fd);
    }

    std::string staging = (fs::path(m_parent) / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(staging.data())) {
        const int err = errno;
        m_targetLock.reset();
        fail(m_parent, "cannot create a folder for the new result beside " + m_target, err);
    }
    m_staging = staging;
    m_stagingLock = ::open(m_staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_stagingLock >= 0) ::flock(m_stagingLock, LOCK_EX);
    struct stat old{};
    if (::stat(m_target.c_str(), &old) == 0) ::chmod(m_staging.c_str(), old.st_mode & 07777);
}

StagedSaveFolder::~StagedSaveFolder()
{
    if (!m_committed && !m_staging.empty()) removeTree(m_staging);
    if (m_stagingLock >= 0) ::close(m_stagingLock);
    m_targetLock.reset();
}

void StagedSaveFolder::carryOver(const std::string& from, const std::string& to, const std::string& relative,
                                 const std::unordered_set<std::string>& replaced)
{
    std::error_code ec;
    for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        const std::string source = it->path().string();
        const std::string dest = (fs::path(to) / name).string();
        const fs::file_status status = it->symlink_status(ec);
        const fs::file_status made = fs::symlink_status(dest);
        // A folder is never given up for a file, nor a file of the folder for a folder.
        if (fs::exists(made) && fs::is_directory(made) != fs::is_directory(status))
            throw UnitFormatError(source, 0, fs::is_directory(status) ? "a folder stands where the result writes a file"
                                                                      : "a file stands where the result makes a folder");
        if (replaced.count(rel) && fs::is_directory(status))
            throw UnitFormatError(source, 0, "a folder stands where the earlier result had a file");
        bool alive = true;
        if (replaced.count(rel) || (isWriteLeftover(name, &alive) && !alive)) continue;
        if (fs::is_directory(status)) {
            if (!fs::exists(made)) {
                fs::create_directory(dest, source, ec);
                if (ec) fail(dest, "cannot create the folder", ec.value());
            }
            carryOver(source, dest, rel, replaced);
        } else if (fs::exists(made)) {
            continue;   // the new result has it
        } else if (fs::is_symlink(status)) {
            fs::copy_symlink(source, dest, ec);
            if (ec) fail(source, "cannot take the link over into the new result", ec.value());
        } else if (::link(source.c_str(), dest.c_str()) != 0) {
            copyFile(source, dest);
        }
    }
    if (ec) fail(from, "cannot read the folder", ec.value());
}

void StagedSaveFolder::commit(const std::unordered_set<std::string>& replaced)
{
    carryOver(m_target, m_staging, {}, replaced);
    syncTree(m_staging);
    holdPoint("written");
    // A process working in the target folder goes on working in the new one.
    struct stat here{}, old{};
    const bool inTarget = ::stat(".", &here) == 0 && ::stat(m_target.c_str(), &old) == 0 && here.st_dev == old.st_dev &&
                          here.st_ino == old.st_ino;
    if (::renameat2(AT_FDCWD, m_staging.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0)
        fail(m_target, "cannot put the new result in place", errno);
    m_committed = true;
    if (inTarget && ::chdir(m_target.c_str()) != 0) {
        // Relative paths of this process now miss the new result; the result itself is in place.
    }
    syncPath(m_parent);
    holdPoint("swapped");
    // The staging name now holds the old content; its lock still marks it as this save's.
    removeManyFiles(m_staging);
}
