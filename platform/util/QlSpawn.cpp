/*
 * Prepares the arguments, file actions and attributes once in the constructor; callers may add
 * file actions before start hands everything to posix_spawnp.
 */
#include "platform/util/QlSpawn.h"

#include <signal.h>

#include <cstring>

extern char** environ;

QlSpawn::QlSpawn(const std::vector<std::string>& args, short flags)
{
    m_argv.reserve(args.size() + 1);
    // The pointers lead into the caller's strings, which must therefore stay unchanged until
    // start.
    for (const std::string& a : args) m_argv.push_back(const_cast<char*>(a.c_str()));
    m_argv.push_back(nullptr);
    posix_spawn_file_actions_init(&m_actions);
    posix_spawnattr_init(&m_attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals would otherwise be inherited by the new program.
    posix_spawnattr_setsigmask(&m_attr, &none);
    posix_spawnattr_setsigdefault(&m_attr, &all);
    posix_spawnattr_setpgroup(&m_attr, 0);   // used only with POSIX_SPAWN_SETPGROUP
    posix_spawnattr_setflags(&m_attr, short(flags | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
}

QlSpawn::~QlSpawn()
{
    posix_spawn_file_actions_destroy(&m_actions);
    posix_spawnattr_destroy(&m_attr);
}

std::string QlSpawn::start(pid_t& pid)
{
    const int rc = ::posix_spawnp(&pid, m_argv[0], &m_actions, &m_attr, m_argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    return rc == 0 ? std::string() : "Cannot start " + std::string(m_argv[0]) + ": " + std::strerror(rc);
}
