#include "platform/util/QlProcessRunner.h"

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

void setExit(QlProcessResult& r, int status)
{
    if (WIFEXITED(status)) {
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.exitCode = 128 + r.signal;
    }
}

bool waitBlocking(pid_t pid, int& status)
{
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid) return true;
        if (errno != EINTR) return false;
    }
}

} // namespace

QlProcessResult QlProcessRunner::run(const std::vector<std::string>& args, const QlProcessOptions& options)
{
    QlProcessResult result;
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
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    if (options.timeoutSeconds > 0) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);
    // The output file is opened before the folder changes: a relative name is ours.
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.error = "Cannot start " + args[0] + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;

    int status = 0;
    if (options.timeoutSeconds <= 0) {
        if (waitBlocking(pid, status)) setExit(result, status);
        else result.error = std::string("Cannot wait for the program: ") + std::strerror(errno);
        return result;
    }

    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(options.timeoutSeconds);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            setExit(result, status);
            return result;
        }
        if (done < 0 && errno != EINTR) {
            result.error = std::string("Cannot wait for the program: ") + std::strerror(errno);
            return result;
        }
        if (clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(50)) pause *= 2;
    }
    ::kill(-pid, SIGKILL);
    if (waitBlocking(pid, status)) setExit(result, status);
    result.timedOut = true;
    return result;
}
