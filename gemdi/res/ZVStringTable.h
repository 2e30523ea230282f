#pragma once
// The string table: user-visible texts by id (the texts are in ZVStringTable.inc).
#include <string_view>

namespace ZVStringTable {
// The text of id; empty when the table has none.
std::string_view get(unsigned id);
} // namespace ZVStringTable
