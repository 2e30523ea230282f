#pragma once
// One ini file kept in memory: reloaded when the file on disk changed, saved by atomic replace.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QlIniFile {
public:
    // Larger files read as empty.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    explicit QlIniFile(std::string path = {});

    const std::string& path() const { return m_path; }
    void setPath(std::string path);

    // The value of key in section; null when absent. Valid until the next change.
    const std::string* find(std::string_view section, std::string_view key);
    // Sets (or, with a null value, removes) the key and saves the file.
    bool write(std::string_view section, std::string_view key, const std::string* value);

    // Names and values a line can hold.
    static bool storable(std::string_view section, std::string_view key, const std::string* value);

private:
    struct Entry {
        std::string key;   // empty: a line kept as it stands (comment, blank)
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;   // lower-case key -> entry
        void reindex();
    };
    struct Stamp {
        bool exists = false;
        std::uint64_t dev = 0, ino = 0, size = 0;
        std::int64_t mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    void refresh();
    void parse(std::string_view text);
    std::string render() const;
    bool save();
    Stamp stampOf() const;
    Section* findSection(std::string_view name);

    std::string m_path;
    bool m_loaded = false;
    Stamp m_stamp;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex;   // lower-case name -> section
};
