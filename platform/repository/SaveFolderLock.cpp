/*
 * Takes an exclusive flock on the folder's descriptor and keeps that descriptor open until the
 * destructor closes it, which gives the lock back.
 */
#include "platform/repository/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/repository/UnitFormat.h"

SaveFolderLock::SaveFolderLock(const std::string& folder, const std::string& saved)
{
    const std::string path = folder.empty() ? std::string(".") : folder;
    auto fail = [&](const std::string& what, int err) {
        if (saved.empty()) throw UnitFormatError(path, 0, what + ": " + std::strerror(err));
        throw UnitFormatError(saved, 0, what + " " + path + ": " + std::strerror(err));
    };
    for (;;) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) fail("cannot create the folder", ec.value());
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) fail("cannot open the folder", errno);
        // A signal can interrupt the blocking wait, so EINTR just tries again. For other errors
        // errno is kept first, because close may overwrite it.
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            fail("cannot lock the folder", err);
        }
        // The lock belongs to the folder that was opened, not to its path. It is kept only when
        // device and inode match what the path names now; otherwise the loop starts over.
        struct stat locked{}, now{};
        if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 && locked.st_dev == now.st_dev &&
            locked.st_ino == now.st_ino) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

SaveFolderLock::~SaveFolderLock()
{
    if (m_fd >= 0) ::close(m_fd);
}
