#pragma once
// Whole-file reads and safe writes of unit files.
#include <string>
#include <string_view>

namespace UnitFileIO {
// Reads the file into buffer (replacing its content). Answers 0 or the errno of the failure.
int readWholeFile(const std::string& path, std::string& buffer);
// Reads at most maxBytes from the start of the file.
int readFileStart(const std::string& path, std::string& buffer, std::size_t maxBytes);
// Writes data to a new file beside path and renames it over path, so that a failed write
// never leaves a half-written unit. Creates missing folders. Throws UnitFormatError (line 0).
void writeFile(const std::string& path, std::string_view data);
std::string errorText(int err);
} // namespace UnitFileIO
