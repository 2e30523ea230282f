#pragma once
// Starts a program with an argument list (never through a shell) and does not wait for it: the
// program runs in a session of its own with our environment and folder, sees only descriptors 0 to 2
// of ours, and is reaped when it ends, so it leaves no zombie behind.
#include <string>
#include <sys/types.h>
#include <vector>

struct QlLaunchResult {
    bool started = false;
    pid_t pid = 0;        // the started program
    std::string error;    // why it could not be started, naming the program
};

class QlDetachedLauncher {
public:
    // args[0] is the program (searched on PATH when it has no '/').
    static QlLaunchResult start(const std::vector<std::string>& args);
};
