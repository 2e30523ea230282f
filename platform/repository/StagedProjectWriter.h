#pragma once
// Writes a project's files on a pool of threads into a folder that holds none of them yet (a
// save's staging folder), each file synced.
#include <string>

class IProject;
enum class FormatVersion;

class StagedProjectWriter {
public:
    // Units go into folder (they must not exist there); a stub's file (and the files it lists) is copied from oldFolder.
    // workers 0: the usable cores, or none but the caller's for a small project.
    StagedProjectWriter(const IProject& project, FormatVersion version, std::string folder, std::string oldFolder,
                        unsigned workers = 0);
    // Throws UnitFormatError: the failure of the first unit in listing order (depth-first).
    void write(const std::string& projectPath);

private:
    const IProject& m_project;
    FormatVersion m_version;
    std::string m_folder;
    std::string m_oldFolder;
    unsigned m_workers;
};
