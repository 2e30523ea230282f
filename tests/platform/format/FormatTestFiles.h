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

// A small project for stub loads: P lists U (its file present) and M (sub/M.zvpkg, missing until
// a test writes it, so a stub); U refers to Inner, an element of M.
namespace StubProject {
extern const std::string kP, kU, kM, kInM;
void write(const TempDir& dir);
// M's file with Inner and then body.
std::string mText(const std::string& body = "");
} // namespace StubProject
