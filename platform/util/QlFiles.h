#pragma once
// File helpers.
#include <cstdint>
#include <string>

bool qlFileExist(const std::string& path);
// A regular file (or a link to one) with at least one byte.
bool qlFileExistsAndNonEmpty(const std::string& path);
bool qlDeleteFile(const std::string& path);
// Renames (replacing an existing target); across file systems the file is copied and the original removed.
bool qlFileRename(const std::string& from, const std::string& to, std::string* error = nullptr);
// Makes sure the folder exists, creating missing parents. error is empty on success, else says why.
bool qlCheckDirectoryAndCreate(const std::string& folder, std::string& error, int reserved = 0);

// A regular file (or a link to one) opened for reading. Opening never waits: a FIFO, a device or
// a socket is refused, as is a folder, without reading from it.
class QlFileForReading {
public:
    explicit QlFileForReading(const std::string& path);
    ~QlFileForReading();
    QlFileForReading(const QlFileForReading&) = delete;
    QlFileForReading& operator=(const QlFileForReading&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The size when opened.
    std::uint64_t size() const { return m_size; }
    // When not open: the errno (ENOENT for a missing file, EISDIR for a folder; 0 for another kind
    // of file) and the reason as text ("No such file or directory", "not a regular file (a FIFO)").
    int errorNumber() const { return m_errno; }
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    int m_errno = 0;
    std::string m_error;
};

// Reads a whole regular file of at most maxBytes into text. False with the reason in error (when
// given) if it cannot be opened or read, or is larger.
bool qlReadRegularFile(const std::string& path, std::string& text, std::size_t maxBytes, std::string* error = nullptr);
