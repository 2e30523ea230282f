#pragma once
// The string table: user-visible texts by id (the texts are in ZVStringTable.inc).
#include <initializer_list>
#include <string>
#include <string_view>

namespace ZVStringTable {
// The text of id; empty when the table has none.
std::string_view get(unsigned id);
// The text of id with each "%s" filled by the next argument (a "%s" without one stays).
std::string format(unsigned id, std::initializer_list<std::string_view> args);
} // namespace ZVStringTable
