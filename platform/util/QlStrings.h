#pragma once
// Small text helpers on UTF-8 std::string (case rules are ASCII only).
#include <string>
#include <string_view>

// Without blanks (space, tab, CR, LF, FF, VT) at both ends.
std::string_view qlTrim(std::string_view text);
std::string qlToLowerAscii(std::string_view text);
bool qlEqualsNoCase(std::string_view a, std::string_view b);
// Every occurrence of from replaced by to (from must not be empty).
std::string qlReplaceAll(std::string_view text, std::string_view from, std::string_view to);
