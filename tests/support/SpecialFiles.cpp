/*
 * Creates special files and keeps a FIFO open for a limited time. The HeldFifo constructor fills
 * the pipe before its thread starts; the thread closes the descriptor when the time is up or the
 * destructor sets m_stop, which m_mutex guards.
 */
#include "tests/support/SpecialFiles.h"

#include <filesystem>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldFifo::HeldFifo(std::string path, const std::string& text, std::chrono::milliseconds hold) : m_path(std::move(path))
{
    if (::mkfifo(m_path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + m_path);
    // Read and write: opening does not wait for a reader, and the text waits in the pipe.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // Because of O_NONBLOCK, text that does not fit in the pipe ends in this exception instead of
    // a wait.
    if (m_fd < 0 || ::write(m_fd, text.data(), text.size()) != ssize_t(text.size()))
        throw std::runtime_error("cannot fill the FIFO " + m_path);
    m_holder = std::thread([this, hold] {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wakeups and a stop set before the wait begins.
        m_wake.wait_for(lock, hold, [this] { return m_stop; });
        ::close(m_fd);
    });
}

HeldFifo::~HeldFifo()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The thread uses the members, so it must end before they are destroyed.
    m_holder.join();
    ::unlink(m_path.c_str());
}

namespace {
std::string inNewFolder(const std::string& folder, const char* name)
{
    // Runs while m_fifo is being initialised, since mkfifo needs the folder to exist.
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}
} // namespace

SpecialFiles::SpecialFiles(const std::string& folder, const std::string& fifoText)
    : m_fifo(inNewFolder(folder, "fifo"), fifoText)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/folder");
    fs::create_symlink("/dev/null", folder + "/null");
    fs::create_symlink("/dev/zero", folder + "/zero");
    m_files = {{"folder", folder + "/folder"}, {"FIFO", m_fifo.path()}, {"link to /dev/null", folder + "/null"},
               {"link to /dev/zero", folder + "/zero"}};
}
