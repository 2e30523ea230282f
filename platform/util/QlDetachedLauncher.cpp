#include "platform/util/QlDetachedLauncher.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/util/QlSpawn.h"

#if !(defined(__GLIBC__) && __GLIBC_PREREQ(2, 34))
#include <dirent.h>
#include <cstdlib>
#endif

namespace {

// Every descriptor above 2 is closed in the child, inheritable or not.
void closeAllButStandard(posix_spawn_file_actions_t& actions)
{
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#else
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(fds);
        while (const dirent* entry = ::readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (fd > 2 && fd != own) posix_spawn_file_actions_addclose(&actions, fd);
        }
        ::closedir(fds);
    }
#endif
}

// Waits for the one child so that it does not stay a zombie; ECHILD (SIGCHLD ignored, already
// reaped) ends the wait too.
void reapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

QlLaunchResult QlDetachedLauncher::start(const std::vector<std::string>& args)
{
    QlLaunchResult result;
    if (args.empty() || args[0].empty()) {
        result.error = "No program given";
        return result;
    }
    QlSpawn spawn(args, POSIX_SPAWN_SETSID);
    closeAllButStandard(spawn.actions());
    pid_t pid = 0;
    result.error = spawn.start(pid);
    if (!result.error.empty()) return result;
    result.started = true;
    result.pid = pid;
    reapLater(pid);
    return result;
}
