#pragma once
// Build and version texts, locale, current date, time and user.
#include <string>

std::string qlGetBuildNumber();
std::string qlGetCurrentVersionId();
// Two capital letters: "KO", "TW", "CN", "JA" from the user's locale variables, else "EN".
std::string ToolLocaleName();
// Local date "YYYY-MM-DD" and time "HH:MM:SS".
std::string qlGetCurrentDate();
std::string qlGetCurrentTime();
// The login name of the effective user; $USER when the password database has none.
std::string qlGetCurrentUser();
