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
// A space between the words of a name written together: "FlowPort" -> "Flow Port", "HTMLPage" -> "HTML Page".
std::string insertSpaces(std::string_view text);
// Whether one of the list's items (split at any of the separators, blanks trimmed) is name.
bool qlListHolds(std::string_view list, std::string_view name, std::string_view separators = ",");
