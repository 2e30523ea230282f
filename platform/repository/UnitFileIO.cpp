#include "platform/repository/UnitFileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/repository/UnitFormat.h"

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

int readLimited(const std::string& path, Buffer& buffer, std::size_t limit)
{
    buffer.m_size = 0;
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return errno;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // Room for the size the file has, and more if it grows meanwhile.
    std::size_t want = std::min(limit, (st.st_size > 0 ? std::size_t(st.st_size) : 0) + 1);
    for (;;) {
        if (buffer.m_size == buffer.m_capacity || buffer.m_capacity < want) {
            if (buffer.m_size >= limit) break;
            std::size_t grown = std::min(limit, std::max({want, buffer.m_capacity * 2, std::size_t(4096)}));
            std::unique_ptr<char[]> bigger(new char[grown]);
            if (buffer.m_size) std::memcpy(bigger.get(), buffer.m_data.get(), buffer.m_size);
            buffer.m_data = std::move(bigger);
            buffer.m_capacity = grown;
        }
        std::size_t room = std::min(limit, buffer.m_capacity) - buffer.m_size;
        if (room == 0) break;
        ssize_t got = ::read(f.fd, buffer.m_data.get() + buffer.m_size, room);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        buffer.m_size += std::size_t(got);
    }
    return 0;
}

int readWholeFile(const std::string& path, Buffer& buffer) { return readLimited(path, buffer, std::size_t(-1) / 2); }

int readFileStart(const std::string& path, Buffer& buffer, std::size_t maxBytes)
{
    return readLimited(path, buffer, maxBytes);
}

void writeFile(const std::string& path, std::string_view data)
{
    namespace fs = std::filesystem;
    auto failWith = [&](const std::string& what, int err) {
        throw UnitFormatError(path, 0, what + ": " + errorText(err));
    };
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) failWith("cannot create the folder", ec.value());
    }
    // A fresh name beside the target, taken exclusively (the usual rights, umask applied).
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) failWith("cannot create a file beside it", errno);
    }
    Fd f{fd};
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t put = ::write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::unlink(temp.c_str());
            failWith("cannot write", err);
        }
        p += put;
        left -= std::size_t(put);
    }
    f.fd = -1;
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        failWith("cannot write", err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        failWith("cannot replace the file", err);
    }
}

} // namespace UnitFileIO
