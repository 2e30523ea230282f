#pragma once
// Unit file names: which names are safe to open below a project folder, and new names for units
// that have none.
#include <string>
#include <string_view>
#include <unordered_set>

struct MetaClass;

namespace UnitFileNames {
// A relative path below the project folder: no leading '/', no empty, "." or ".." part, no
// backslash or control byte. why (when given) gets the reason on false.
bool isSafeRelativePath(std::string_view path, std::string* why = nullptr);

// A name for a unit called unitName of metaclass mc, not yet in used (compared without case);
// the answer is added to used, in lower case.
std::string makeUnique(std::string_view unitName, const MetaClass& mc, std::unordered_set<std::string>& used);

std::string lowerCase(std::string_view text);

// file below folder dir; an absolute file (or an empty dir) as it is.
std::string joinPath(const std::string& dir, const std::string& file);
} // namespace UnitFileNames
