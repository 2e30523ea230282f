/*
 * Reads files into a reusable buffer and writes them so that a failure leaves no partial file
 * under the target name. Both kinds of read share one loop, which reports failures as a value,
 * while the writing side throws. A replacing write goes through a synced temporary file, a rename
 * and a sync of the folder, in that order; callers with many files can run these steps separately.
 */
#include "platform/repository/UnitFileIO.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/repository/UnitFormat.h"
#include "platform/util/QlFiles.h"

namespace {
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};
} // namespace

namespace UnitFileIO {

std::string errorText(int err) { return std::strerror(err); }

// ENOTDIR counts as missing too: some part of the path before the last is not a folder, so the
// file cannot exist.
bool ReadFailure::missing() const { return err == ENOENT || err == ENOTDIR; }

struct BufferAccess {
    // Makes room for capacity bytes, keeping the content; false when there is no memory for it.
    static bool grow(Buffer& b, std::size_t capacity)
    {
        if (capacity <= b.m_capacity) return true;
        // The nothrow form turns lack of memory into false, and the old block stays in place until
        // the new one holds its content.
        std::unique_ptr<char[]> bigger(new (std::nothrow) char[capacity]);
        if (!bigger) return false;
        if (b.m_size) std::memcpy(bigger.get(), b.m_data.get(), b.m_size);
        b.m_data = std::move(bigger);
        b.m_capacity = capacity;
        return true;
    }

    static ReadFailure read(const std::string& path, Buffer& b, std::size_t limit, bool whole, const Watch& watch)
    {
        // Pieces small enough that the watch sees a bad start before much is read.
        constexpr std::size_t kPiece = std::size_t(1) << 20;
        b.m_size = 0;
        QlFileForReading file(path);
        if (!file.isOpen()) return {file.errorNumber(), file.error()};
        auto tooLarge = [&](const std::string& what) {
            return ReadFailure{EFBIG, what + "; expected at most " + std::to_string(limit) + " bytes"};
        };
        if (whole && file.size() > limit) return tooLarge("the file has " + std::to_string(file.size()) + " bytes");
        // Room for the size the file has and a byte more, to see its end (or that it grew).
        const std::size_t most = whole ? limit + 1 : limit;
        // With a limit of 100 and a file of 10 bytes this asks for 11: the first read gets 10, and
        // the spare byte lets the next read return 0 without growing the buffer. If the file grew
        // meanwhile, the loop enlarges the buffer up to most.
        const std::size_t want = std::min<std::uint64_t>(most, file.size() + 1);
        auto noMemory = [](std::size_t bytes) {
            return ReadFailure{ENOMEM, "not enough memory to read " + std::to_string(bytes) + " bytes"};
        };
        if (!grow(b, want)) return noMemory(want);
        for (;;) {
            if (b.m_size == b.m_capacity) {
                if (b.m_size >= most) break;
                std::size_t bigger = std::min(most, std::max(b.m_capacity * 2, std::size_t(4096)));
                if (!grow(b, bigger)) return noMemory(bigger);
            }
            std::size_t room = std::min(b.m_capacity - b.m_size, kPiece);
            ssize_t got = ::read(file.fd(), b.m_data.get() + b.m_size, room);
            if (got < 0) {
                // A signal interrupted the read before it got any bytes, so it is simply tried
                // again.
                if (errno == EINTR) continue;
                return {errno, errorText(errno)};
            }
            if (got == 0) break;
            b.m_size += std::size_t(got);
            // Tested before the watch runs, so the watch does not see more than limit bytes of a
            // whole file.
            if (whole && b.m_size > limit) return tooLarge("the file grew past " + std::to_string(limit) + " bytes while read");
            if (watch) watch(b.view(), false);
        }
        // This call comes for an empty file as well, with an empty view.
        if (watch) watch(b.view(), true);
        return {};
    }
};

ReadFailure readFile(const std::string& path, Buffer& buffer, std::size_t limit, const Watch& watch)
{
    return BufferAccess::read(path, buffer, limit, true, watch);
}

ReadFailure readFileStart(const std::string& path, Buffer& buffer, std::size_t maxBytes)
{
    return BufferAccess::read(path, buffer, maxBytes, false, {});
}

namespace {
[[noreturn]] void failWith(const std::string& path, const std::string& what, int err)
{
    throw UnitFormatError(path, 0, what + ": " + errorText(err));
}

void makeParent(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) failWith(path, "cannot create the folder", ec.value());
    }
}

// Writes data into the fresh file fd (named file), syncs it when asked and closes it; on failure
// the file is removed and the failure thrown naming path.
void fillAndClose(int fd, const std::string& file, const std::string& path, std::string_view data, bool sync)
{
    Fd f{fd};
    // err is passed by value, since unlink may change errno before the message is built.
    auto failAndRemove = [&](int err) {
        ::unlink(file.c_str());
        failWith(path, "cannot write", err);
    };
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped; empty
        // data skips it.
        ssize_t put = ::write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            failAndRemove(errno);
        }
        p += put;
        left -= std::size_t(put);
    }
    if (sync && ::fsync(fd) != 0) failAndRemove(errno);
    // Ownership ends before the close, so that Fd does not close the number a second time when a
    // failed close throws. That result matters because a write error may show up only here.
    f.fd = -1;
    if (::close(fd) != 0) failAndRemove(errno);
}
} // namespace

std::string writeBeside(const std::string& path, std::string_view data)
{
    makeParent(path);
    // A fresh name beside the target, taken exclusively (the usual rights, umask applied).
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        // For a.zvcls in process 812 the first name is a.zvcls.~812-1. The process id separates
        // programs and the atomic counter separates threads; the same folder keeps the later
        // rename within one file system.
        temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is tried again, with the next number, and not without end;
        // another error is reported at once.
        if (fd < 0 && (errno != EEXIST || attempt > 100)) failWith(path, "cannot create a file beside it", errno);
    }
    fillAndClose(fd, temp, path, data, true);
    return temp;
}

void writeNew(const std::string& path, std::string_view data)
{
    makeParent(path);
    // O_EXCL makes an existing file an error and leaves it untouched, so the removal on failure
    // can only hit the file created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) failWith(path, "cannot create the file", errno);
    fillAndClose(fd, path, path, data, false);
}

void replaceWith(const std::string& written, const std::string& path)
{
    if (::rename(written.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        int err = errno;
        ::unlink(written.c_str());
        throw UnitFormatError(path, 0, "cannot replace the file: " + errorText(err));
    }
}

void syncFolderOf(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as a.zvp has no parent part and lies in the current folder.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) failWith(folder, "cannot open the folder to sync it", errno);
    Fd f{fd};
    if (::fsync(fd) != 0) failWith(folder, "cannot sync the folder", errno);
}

void writeFile(const std::string& path, std::string_view data)
{
    // If the folder sync throws, the new content is already in place under path; only its survival
    // of a crash is uncertain.
    replaceWith(writeBeside(path, data), path);
    syncFolderOf(path);
}

} // namespace UnitFileIO
