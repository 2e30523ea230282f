#pragma once
// Reading and writing projects and units in the unit file format (docs/unit-format.md).
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <string_view>

class IDObject;
class IProject;
class IUnit;
struct MetaClass;

enum class FormatVersion {
    Current,     // this program's own version
    V8_11_0,     // "8.11.0", build "9499822"
    V8_10_0,     // "8.10.0", build "6930133"
};

// A file that cannot be read or written: names the file, the line (1-based, 0 when not known)
// and what was expected. what() is "file:line: message" ("file: message" for line 0).
class UnitFormatError : public std::runtime_error {
public:
    UnitFormatError(std::string file, std::size_t line, const std::string& message);
    const std::string& file() const { return m_file; }
    std::size_t line() const { return m_line; }
    const std::string& message() const { return m_message; }

private:
    std::string m_file;
    std::size_t m_line;
    std::string m_message;
};

namespace UnitFormat {
struct VersionInfo {
    std::string_view version;     // "8.11.0"
    std::string_view build;       // "9499822"
    int archiveVersion;           // IDObject::getArchiveVersion of elements read from it
};
const VersionInfo& info(FormatVersion version);

// The version written when a call names none; process-wide, Current unless changed.
FormatVersion writeVersion();
void setWriteVersion(FormatVersion version);

// File extensions, with the leading dot.
std::string_view projectExtension();                      // ".zvp"
std::string_view unitExtension(const MetaClass& mc);      // ".zvpkg", ".zvcls", ".zvcmp", ".zvdgm", ".zvu"
// Every unit extension, in the order the file dialogs list them.
const std::array<std::string_view, 5>& unitExtensions();
bool isUnitExtension(std::string_view extension);         // any unit extension, any case; not ".zvp"

// The metaclass of the element a unit or project file holds, read from its first lines only.
const MetaClass& peekRootMetaClass(const std::string& file);

// A check of an attribute's value at load (the geometry of graphic items): empty when the value is
// good for an element of mc, else what was expected. A few attributes at most (the reader asks
// each for every attribute line); registered by the layer that knows them.
using AttributeCheck = std::string (*)(const MetaClass& mc, std::string_view value);
void addAttributeCheck(std::string_view attribute, AttributeCheck check);
} // namespace UnitFormat

namespace CurrentProject {
// Reads a project file and every unit it lists; a listed unit whose file is missing becomes a stub
// (so do all listed units when withDescendants is false). Throws UnitFormatError; nothing is half-loaded.
std::unique_ptr<IProject> qlxReadProject(const std::string& projectFile, bool withDescendants = true);

// Reads whole projects at the same time, their unit files parsed by a pool of workers threads (0:
// the usable cores, or serially when there are fewer than three; 1: one after the other on this
// thread). Each project is the one
// qlxReadProject(file) gives. When one fails, the first failing file in projectFiles' order throws
// the error its serial load gives, and no project is kept. Progress goes to the installed meter
// in unit steps, from this thread.
std::vector<std::unique_ptr<IProject>> qlxReadProjects(const std::vector<std::string>& projectFiles,
                                                       unsigned workers = 0);

// Reads one unit file into project, as the last aggregate of owner (the project when null); its file
// name is kept relative to the project folder when it lies inside it. Units it lists are loaded from
// the project folder (or left as stubs). Throws UnitFormatError and then leaves project as it was.
IUnit* qlxReadUnit(IProject& project, const std::string& unitFile, bool withDescendants = true,
                   IDObject* owner = nullptr);

// Writes the project file and all its loaded units. path is the project file (ending in ".zvp") or
// the folder to write it into (created when missing; the file is then named after the project).
// Saved units without a file name get one, elements without an id get a new one, and the project's
// folder becomes the written one. A stub's file is copied from the old folder when it exists there.
// Throws UnitFormatError (line 0) on an I/O failure or a unit file name that cannot be written.
void qlxWriteProject(IProject& project, const std::string& path, FormatVersion version);
void qlxWriteProject(IProject& project, const std::string& path);   // in UnitFormat::writeVersion()
} // namespace CurrentProject
