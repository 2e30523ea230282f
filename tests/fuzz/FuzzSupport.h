#pragma once
// Shared by the fuzz targets: a private scratch folder, file helpers and the check that stops a
// run with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace FuzzSupport {
// A folder of this process's own (in memory where /dev/shm is); freshFolder empties it first.
const std::string& folder(const char* name);
const std::string& freshFolder(const char* name);
void writeFile(const std::string& path, std::string_view text);
// Every regular file below folder, by relative path, with its bytes.
std::string folderListing(const std::string& folder);
// Stops the run (the fuzzer keeps the input) when ok is false.
void check(bool ok, std::string_view what, std::string_view detail = {});
} // namespace FuzzSupport
