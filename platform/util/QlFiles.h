#pragma once
// File helpers.
#include <string>

bool qlFileExist(const std::string& path);
// A regular file (or a link to one) with at least one byte.
bool qlFileExistsAndNonEmpty(const std::string& path);
bool qlDeleteFile(const std::string& path);
// Renames (replacing an existing target); across file systems the file is copied and the original removed.
bool qlFileRename(const std::string& from, const std::string& to, std::string* error = nullptr);
// Makes sure the folder exists, creating missing parents. error is empty on success, else says why.
bool qlCheckDirectoryAndCreate(const std::string& folder, std::string& error, int reserved = 0);
