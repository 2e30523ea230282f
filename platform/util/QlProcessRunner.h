#pragma once
// Runs a program with an argument list (never through a shell) and waits for it.
#include <string>
#include <vector>

struct QlProcessResult {
    bool started = false;    // the program could be started
    bool timedOut = false;   // the time limit ran out and the program was killed
    int exitCode = -1;       // the program's exit code; 128 + signal when a signal ended it
    int signal = 0;          // the signal that ended it, 0 otherwise
    std::string error;       // why it could not be started or waited for
};

struct QlProcessOptions {
    int timeoutSeconds = 0;         // 0: no limit
    std::string workingDirectory;   // empty: the current one
    std::string standardOutput;     // a file the program's output goes to (made or emptied); empty: ours
};

class QlProcessRunner {
public:
    // args[0] is the program (searched on PATH when it has no '/'). With a time limit the program runs
    // in a process group of its own, and the whole group is killed when the limit runs out.
    static QlProcessResult run(const std::vector<std::string>& args, const QlProcessOptions& options = {});
};
