#pragma once
// Whole-file reads and safe writes of unit files.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace UnitFileIO {
// The bytes of a file, in memory that is reused from file to file and never cleared first.
class Buffer {
public:
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    friend int readLimited(const std::string& path, Buffer& buffer, std::size_t limit);
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Reads the file into buffer (replacing its content). Answers 0 or the errno of the failure.
int readWholeFile(const std::string& path, Buffer& buffer);
// Reads at most maxBytes from the start of the file.
int readFileStart(const std::string& path, Buffer& buffer, std::size_t maxBytes);
// Writes data to a new file beside path and renames it over path, so that a failed write
// never leaves a half-written unit. Creates missing folders. Throws UnitFormatError (line 0).
void writeFile(const std::string& path, std::string_view data);
std::string errorText(int err);
} // namespace UnitFileIO
