#pragma once
// Temporary folders and small file helpers for the unit format tests.
#include <filesystem>
#include <string>

#include "platform/repository/IProject.h"

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// Every regular file below folder, by relative path, with its bytes.
std::string folderListing(const std::filesystem::path& folder);

// The header line of the current format.
std::string currentHeader();
