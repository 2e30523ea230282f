#pragma once
// The framework's own message texts; "%s" stands for the file name.
namespace FxText {
inline constexpr const char* FailedToCreateDocument = "Failed to create an empty document.";
inline constexpr const char* CannotOpenDocument = "Cannot open the document %s.";
inline constexpr const char* RecentFileMissing = "The file %s no longer exists; it is removed from the recent files.";
inline constexpr const char* RecentFileNotOpened = "The file %s could not be opened; it is removed from the recent files.";
inline constexpr const char* AskToSave = "Save changes to %s?";
inline constexpr const char* RecentFilePlaceholder = "Recent File";
// %s is the reason the print module could not be loaded.
inline constexpr const char* PrintingUnavailable = "Printing is not available (%s).";
// The data exchange of pages; %1 and %2 are the bounds.
inline constexpr const char* EnterNumber = "Please enter a number.";
inline constexpr const char* EnterInteger = "Please enter an integer.";
inline constexpr const char* IntegerRange = "Please enter an integer between %1 and %2.";
} // namespace FxText
