#pragma once
// Inside the repository: the serial project load, the reference the parallel one must match.
#include <memory>
#include <string>

class IProject;

namespace ProjectLoading {
// Reads a project file and the units it lists, one after the other on this thread.
std::unique_ptr<IProject> readProjectSerially(const std::string& projectFile, bool withDescendants);
// The folder a project file lies in ("." for a bare name).
std::string folderOf(const std::string& path);
} // namespace ProjectLoading
