#pragma once
// What the process runners share around posix_spawnp: the argument vector, file actions and
// attributes (signal mask emptied, signals at their defaults, plus the caller's flags), released
// when the setup goes.
#include <spawn.h>

#include <string>
#include <vector>

class QlSpawn {
public:
    // args must outlive the setup; flags are POSIX_SPAWN_* bits added to the signal ones.
    QlSpawn(const std::vector<std::string>& args, short flags);
    ~QlSpawn();
    QlSpawn(const QlSpawn&) = delete;
    QlSpawn& operator=(const QlSpawn&) = delete;

    posix_spawn_file_actions_t& actions() { return m_actions; }
    // Starts args[0] (searched on PATH when it has no '/'); empty on success, else why, naming it.
    std::string start(pid_t& pid);

private:
    std::vector<char*> m_argv;
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attr;
};
