#pragma once
// Setting reads through the process's profile service (with its fallbacks).
#include <string>
#include <string_view>

// Non-zero when the key has a value; value is that text, else def (or empty).
int qlGetEnvVar(std::string_view section, std::string_view key, std::string& value, const char* def = nullptr);
// The value as a bool (IAppProfileInterface::String2Bool); def when absent or not a bool.
bool qlGetEnvVarBool(std::string_view section, std::string_view key, bool def);
