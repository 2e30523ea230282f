#pragma once
// Splitting a text into a list of items and joining a list back.
#include <string>
#include <string_view>
#include <vector>

using QlStringList = std::vector<std::string>;

// Items between any of the separator characters, blanks trimmed; empty items are dropped.
QlStringList qlConvertStringToStringList(std::string_view text, std::string_view separators);
// The same, items kept as they stand (only empty items are dropped).
QlStringList qlConvertStringToStringListWithoutTrim(std::string_view text, std::string_view separators);
QlStringList::size_type qlFindInStringList(const QlStringList& list, std::string_view item);
std::string qlConvertStringListToString(const QlStringList& list, std::string_view separator);
