#pragma once
// The checks and browse rules of the "Select files" dialog, with no window.
#include <string>

namespace ZVSelectFilesRules {
// 0 when the entries are accepted, else the message id that refuses them (42047 or 42048).
unsigned checkEntries(const std::string& left, const std::string& right, const std::string& base, bool threeWay);

// Where a Browse starts: the field's trimmed text, else the button's remembered folder; an existing
// folder starts the dialog there, any other existing path is the initial file.
struct SBrowseStart {
    std::string folder;
    std::string file;
};
SBrowseStart browseStart(const std::string& fieldText, const std::string& rememberedFolder);
// The folder a chosen path leaves remembered: up to and including the last separator.
std::string folderPart(const std::string& path);
} // namespace ZVSelectFilesRules
