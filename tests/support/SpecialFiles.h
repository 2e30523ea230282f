#pragma once
// Files that are not regular files, for tests of readers that must refuse them without waiting.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A FIFO at path whose write end a thread holds open for a while, with text waiting in it: a
// reader that opens and reads it as a file gets the text and, once the time is up, its end. So
// code that waits on a FIFO makes its test fail instead of hanging it.
class HeldFifo {
public:
    HeldFifo(std::string path, const std::string& text, std::chrono::milliseconds hold = std::chrono::milliseconds(300));
    ~HeldFifo();
    HeldFifo(const HeldFifo&) = delete;
    HeldFifo& operator=(const HeldFifo&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_holder;
};

// Every kind of special file for a table of cases: a folder, a held FIFO, a link to /dev/null and
// one to /dev/zero (endless), made in folder with the given text waiting in the FIFO.
struct SpecialFile {
    const char* kind;
    std::string path;
};
class SpecialFiles {
public:
    SpecialFiles(const std::string& folder, const std::string& fifoText);
    const std::vector<SpecialFile>& files() const { return m_files; }

private:
    HeldFifo m_fifo;
    std::vector<SpecialFile> m_files;
};
