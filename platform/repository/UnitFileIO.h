#pragma once
// Whole-file reads and safe writes of unit files.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace UnitFileIO {
// The bytes of a file, in memory that is reused from file to file and never cleared first.
class Buffer {
public:
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    friend struct BufferAccess;
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Why a file could not be read: empty text on success.
struct ReadFailure {
    int err = 0;           // the errno; 0 for a file of another kind than a regular one
    std::string text;      // "No such file or directory", "not a regular file (a FIFO)", ...
    explicit operator bool() const { return !text.empty(); }
    bool missing() const;  // the file (or a folder on its way) does not exist
};

// Sees the bytes read so far after each piece of a file, and once more at its end; may throw to
// stop the read.
using Watch = std::function<void(std::string_view soFar, bool atEnd)>;

// Reads a regular file of at most limit bytes into buffer (replacing its content). Opening never
// waits on a FIFO or a device: only regular files are read.
ReadFailure readFile(const std::string& path, Buffer& buffer, std::size_t limit, const Watch& watch = {});
// Reads at most maxBytes from the start of a regular file.
ReadFailure readFileStart(const std::string& path, Buffer& buffer, std::size_t maxBytes);
// Writes data to a new file beside path, syncs it and renames it over path, so that a failed
// write never leaves a half-written unit; the folder is synced. Creates missing folders. Throws
// UnitFormatError (line 0).
void writeFile(const std::string& path, std::string_view data);
// Writes a file that does not exist yet (into a save's staging folder, which syncs its file
// system as a whole once every file is written). Throws likewise.
void writeNew(const std::string& path, std::string_view data);
// Syncs the folder that holds path. Throws likewise.
void syncFolderOf(const std::string& path);
// The two halves of writeFile, for a caller that renames many files once all are written:
// writeBeside answers the fresh file it wrote (nothing is left on failure); replaceWith renames
// it over path (and removes it when that fails). Both throw UnitFormatError naming path.
std::string writeBeside(const std::string& path, std::string_view data);
void replaceWith(const std::string& written, const std::string& path);
std::string errorText(int err);
} // namespace UnitFileIO
