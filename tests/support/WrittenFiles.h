#pragma once
// The text of every file below a folder, by its name relative to the folder: to compare what
// two writes of a project left.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

inline std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out[std::filesystem::relative(entry.path(), folder).generic_string()] = text.str();
    }
    return out;
}
