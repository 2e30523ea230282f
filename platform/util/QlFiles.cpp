/*
 * Wraps std::filesystem and POSIX calls so that file system failures come back as a false result
 * or a reason text. QlFileForReading opens a descriptor, checks the kind of file on that same
 * descriptor and owns it until destruction. qlReadRegularFile builds on it and loads the content
 * under a size limit.
 */
#include "platform/util/QlFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool qlFileExist(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool qlFileExistsAndNonEmpty(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

bool qlDeleteFile(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is removed as a link, while a
    // real folder is refused even when empty, which fs::remove alone would delete.
    return !path.empty() && !fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec);
}

bool qlFileRename(const std::string& from, const std::string& to, std::string* error)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    // A plain rename works only within one file system. The original is removed only after the
    // copy succeeded, and ec ends up holding the outcome of the last step taken.
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) fs::remove(from, ec);
    }
    if (ec && error) *error = "Cannot rename " + from + " to " + to + ": " + ec.message();
    return !ec;
}

bool qlCheckDirectoryAndCreate(const std::string& folder, std::string& error, int)
{
    error.clear();
    if (folder.empty()) {
        error = "No folder given";
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "Cannot create the folder " + folder + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    return true;
}

namespace {
const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}
} // namespace

QlFileForReading::QlFileForReading(const std::string& path)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer, and some devices wait too.
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_errno = path.empty() ? ENOENT : errno;
        m_error = std::strerror(m_errno);
        return;
    }
    // Asking the descriptor, not the path, means the file checked is the one that will be read,
    // even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_errno = errno;
        m_error = std::strerror(m_errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        m_errno = S_ISDIR(st.st_mode) ? EISDIR : 0;
        m_error = m_errno ? std::string(std::strerror(m_errno)) : std::string("not a regular file (") + kindOf(st.st_mode) + ")";
        ::close(fd);
        return;
    }
    // Reads of a regular file never wait anyway; clear the flag for plain blocking reads.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_size = std::uint64_t(st.st_size);
}

QlFileForReading::~QlFileForReading()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool qlReadRegularFile(const std::string& path, std::string& text, std::size_t maxBytes, std::string* error)
{
    text.clear();
    // Clearing text again keeps a failure halfway through from leaving partial content with the
    // caller.
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        text.clear();
        return false;
    };
    QlFileForReading file(path);
    if (!file.isOpen()) return failed(file.error());
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (file.size() > maxBytes) return failed(tooLarge);
    try {
        // The extra byte lets the end of the file show without growing the buffer: for 10 bytes
        // the buffer is 11, the first read normally brings 10 and the next returns 0.
        text.resize(std::size_t(file.size()) + 1);
    } catch (const std::bad_alloc&) {
        return failed("not enough memory");
    }
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // The file grew while read.
            if (got > maxBytes) return failed(tooLarge);
            // Growth stops at maxBytes + 1, the one byte that proves the limit was passed: with
            // maxBytes 100 and 80 bytes read, the buffer becomes 101, not 160.
            text.resize(std::min(maxBytes + 1, got * 2));
        }
        ssize_t n = ::read(file.fd(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(std::strerror(errno));
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > maxBytes) return failed(tooLarge);
    text.resize(got);
    return true;
}
