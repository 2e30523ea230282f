#pragma once
// Reading and writing projects and units in the unit file format (docs/unit-format.md).
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

class IProject;
class IUnit;

enum class FormatVersion {
    Current,     // this program's own version
    V8_11_0,     // "8.11.0", build "9499822"
    V8_10_0,     // "8.10.0", build "6930133"
};

// A file that cannot be read: names the file, the line (1-based, 0 when not known) and what was expected.
class UnitFormatError : public std::runtime_error {
public:
    UnitFormatError(std::string file, std::size_t line, const std::string& message);
    const std::string& file() const { return m_file; }
    std::size_t line() const { return m_line; }

private:
    std::string m_file;
    std::size_t m_line;
};

namespace CurrentProject {
// Reads a project file and every unit it lists; a listed unit whose file is missing becomes a stub.
// Throws UnitFormatError; nothing is half-loaded.
std::unique_ptr<IProject> qlxReadProject(const std::string& projectFile);
// Writes the project file and all its loaded units into folder (created when missing).
// Stub units are left as they are on disk. Throws UnitFormatError (line 0) on an I/O failure.
void qlxWriteProject(const IProject& project, const std::string& folder,
                     FormatVersion version = FormatVersion::Current);
} // namespace CurrentProject
