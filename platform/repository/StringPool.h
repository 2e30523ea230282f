#pragma once
// Process-wide interned strings: attribute and reference keys, unit file names. Safe to use from
// several threads at once (parallel loads intern from their workers).
// Ids are stable for the life of the process; id 0 is the empty string.
#include <cstdint>
#include <string>
#include <string_view>

namespace StringPool {
std::uint32_t intern(std::string_view text);
// The id of text when it was interned before, else 0 (never interns).
std::uint32_t find(std::string_view text);
const std::string& str(std::uint32_t id);
} // namespace StringPool
