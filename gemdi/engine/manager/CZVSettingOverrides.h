#pragma once
// The process-wide map of -key=value setting overrides from the command line.
// Keyed by the property key alone; a later value for a key replaces the earlier.
#include <optional>
#include <string>
#include <string_view>

namespace CZVSettingOverrides {
void set(std::string_view key, std::string_view value);
// The override of key, when one was given.
std::optional<std::string> get(std::string_view key);
// Forgets every override (tests).
void reset();
} // namespace CZVSettingOverrides
