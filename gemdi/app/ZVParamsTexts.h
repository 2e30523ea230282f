/*
 * Format texts in printf style, each %s to be filled by the caller.
 */
#pragma once
// User-visible texts of the command line and the parameter file.
namespace ZVParamsTexts {
inline constexpr const char* kComparisonOf = "Comparison of %s";
inline constexpr const char* kBaseAwareComparisonOf = "Base aware comparison of %s";
// Takes two names in reading order, where the texts ending in "of" take one; the number of
// arguments must match.
inline constexpr const char* kComparisonWith = "Comparison of %s with %s";
inline constexpr const char* kBaseAwareComparisonWith = "Base aware comparison of %s with %s";
// 28007
inline constexpr const char* kTempFileNotCreated =
    "Temporary file %s cannot be created. The current operation was not completed. Please check the TEMP "
    "system environment setting for temporary file directory and make sure that specified directory exists "
    "and is available to write";
} // namespace ZVParamsTexts
