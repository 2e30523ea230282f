#pragma once
// The folder of this run inside the private temporary folder. Parameter files
// keep their fixed names (they are window titles), so each run writes them into
// a folder of its own; the folders outlive the run so that recent-file entries
// can reopen their comparisons, and old ones are removed at start-up. A batch
// run, which keeps no recent files, removes its own when it ends the process.
#include <chrono>
#include <string>

namespace CZVRunFolder {

// Folder names begin with this text.
inline constexpr const char* kPrefix = "run-";
inline constexpr std::chrono::hours kMaxAge{24 * 7};

// This run's folder, created on first use; empty when it cannot be created.
const std::string& path();

// Removes the run folders in parent whose last change is older than maxAge.
// Other entries, symbolic links and this run's folder are left alone.
void removeOld(const std::string& parent, std::chrono::system_clock::duration maxAge = kMaxAge);
// The same in the private temporary folder.
void removeOld();
// Removes this run's folder with what is in it; a later path() makes a new one.
void removeCurrent();

} // namespace CZVRunFolder
