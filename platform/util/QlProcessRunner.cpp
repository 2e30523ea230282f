/*
 * Starts a program through QlSpawn and waits for its end, turning the wait status into a
 * QlProcessResult. Without a time limit the wait blocks; with one, the child is polled until it
 * ends or the deadline passes, and then its process group is killed. Problems are reported in the
 * result's error text.
 */
#include "platform/util/QlProcessRunner.h"

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/util/QlSpawn.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

void setExit(QlProcessResult& r, int status)
{
    if (WIFEXITED(status)) {
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        // The shell's convention: a program ended by signal 9 gives 137.
        r.exitCode = 128 + r.signal;
    }
}

bool waitBlocking(pid_t pid, int& status)
{
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid) return true;
        // A signal handled by this process can interrupt the wait; only other errors end it.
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
    // The child leads its own group, whose id equals its pid, which is what lets kill(-pid) below
    // reach its descendants in that group too.
    QlSpawn spawn(args, options.timeoutSeconds > 0 ? POSIX_SPAWN_SETPGROUP : 0);
    // The output file is opened before the folder changes: a relative name is ours.
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&spawn.actions(), STDOUT_FILENO, options.standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&spawn.actions(), options.workingDirectory.c_str());
    pid_t pid = 0;
    result.error = spawn.start(pid);
    if (!result.error.empty()) return result;
    result.started = true;

    int status = 0;
    if (options.timeoutSeconds <= 0) {
        if (waitBlocking(pid, status)) setExit(result, status);
        else result.error = std::string("Cannot wait for the program: ") + std::strerror(errno);
        return result;
    }

    using clock = std::chrono::steady_clock;
    // The steady clock keeps changes of the system time from moving the deadline.
    const auto deadline = clock::now() + std::chrono::seconds(options.timeoutSeconds);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // Asked before the deadline is checked, so a program that has already ended is not
        // reported as timed out. WNOHANG gives 0 while it still runs.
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
        // Short programs are noticed quickly and long ones polled rarely: the pause doubles from 1
        // ms and stays at 64 ms.
        if (pause < std::chrono::milliseconds(50)) pause *= 2;
    }
    ::kill(-pid, SIGKILL);
    // The killed child must still be waited for, or it would remain as a zombie.
    if (waitBlocking(pid, status)) setExit(result, status);
    result.timedOut = true;
    return result;
}
