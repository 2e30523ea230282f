#pragma once
// The factory values of the report templates (subject ZeltaVine, sections DiffReport and MergeLog):
// what the reports say when neither the profile nor the model sets a text. The table is in
// ZVReportDefaults.cpp; the colours' factory values are ZVSettings' initial ones.
#include <string_view>

namespace ZVReportDefaults {
// Installs the table as factory properties; a second call does nothing. Start-up, the benchmark
// and tests call it before the first settings load.
void install();
// The factory text of section and key; empty when the table has none.
std::string_view text(std::string_view section, std::string_view key);
} // namespace ZVReportDefaults
