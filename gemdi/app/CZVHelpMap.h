#pragma once
// The help map ("help.map" in the help root): lines of id, window name and help context, for example
// "28015 WebWorks UserGuide". A later line for an id replaces the earlier one.
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>

class CZVHelpMap {
public:
    // Longest id word and longest rest of a line that are read; the rest of a longer line is skipped.
    static constexpr std::size_t kMaxWord = 8191;
    static constexpr std::size_t kMaxEntry = 255;
    static constexpr const char* kDefaultContext = "UserGuide";

    // Reads "help.map" in folder; false (and empty) when there is no folder or no file.
    bool Load(const std::string& folder);
    void Read(std::istream& in);
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }

    // The entry of an id (the rest of its line, trimmed); empty when there is none.
    std::string Entry(std::string_view id) const;
    // The help context of a topic: the entry's second token, else kDefaultContext.
    std::string ContextOf(std::string_view topic) const;

private:
    std::unordered_map<std::string, std::string> m_entries;
};
