#include "platform/repository/UnitFileIO.h"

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

int readInto(int fd, std::string& buffer, std::size_t limit)
{
    std::size_t used = 0;
    for (;;) {
        if (used == buffer.size()) {
            if (buffer.size() >= limit) break;
            buffer.resize(std::min(limit, std::max<std::size_t>(buffer.size() * 2, 4096)));
        }
        ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        used += std::size_t(got);
    }
    buffer.resize(used);
    return 0;
}

int readLimited(const std::string& path, std::string& buffer, std::size_t limit)
{
    buffer.clear();
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return errno;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // One read of the expected size, and more if the file grew meanwhile.
    std::size_t expect = st.st_size > 0 ? std::size_t(st.st_size) : 0;
    buffer.resize(std::min(limit, expect + 1));
    return readInto(f.fd, buffer, limit);
}
} // namespace

namespace UnitFileIO {

std::string errorText(int err) { return std::strerror(err); }

int readWholeFile(const std::string& path, std::string& buffer) { return readLimited(path, buffer, std::size_t(-1) / 2); }

int readFileStart(const std::string& path, std::string& buffer, std::size_t maxBytes)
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
