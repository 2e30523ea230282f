#include "platform/util/QlDetachedLauncher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#if !(defined(__GLIBC__) && __GLIBC_PREREQ(2, 34))
#include <dirent.h>
#include <cstdlib>
#endif

extern char** environ;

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
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    closeAllButStandard(actions);

    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.error = "Cannot start " + args[0] + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;
    result.pid = pid;
    reapLater(pid);
    return result;
}
