#pragma once
// How many bytes the regular files in a folder and its subfolders hold, counted only as far as a
// decision needs: the count stops once it reaches enough, and a folder of very many entries
// counts as enough, so that the answer never costs more than a look at a few thousand entries.
#include <cstdint>
#include <string>

namespace QlFolderBytes {

// Entries looked at before the folder counts as big.
inline constexpr std::uint64_t kMaxEntries = 4096;

// min(bytes below folder, enough); enough when more than kMaxEntries entries lie below it.
// Unreadable entries count nothing.
std::uint64_t count(const std::string& folder, std::uint64_t enough);

// The size of a regular file (links followed), else 0.
std::uint64_t fileBytes(const std::string& file);

} // namespace QlFolderBytes
