#pragma once
// About how many bytes of unit files a load reads, for deciding whether it is big enough for
// helper threads: a project file or a unit with its descendants counts the files in and below
// its folder (where its units lie), a single unit its own file. Counted only up to enough.
#include <cstdint>
#include <string>

namespace ModelFileBytes {

std::uint64_t of(const std::string& file, bool withDescendants, std::uint64_t enough);

// Summed over the command-line arguments that name existing files (options left out), a
// project file with its units, up to enough.
std::uint64_t namedIn(char** argv, std::uint64_t enough);

} // namespace ModelFileBytes
