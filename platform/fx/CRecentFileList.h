#pragma once
// The recent-file list: newest first, at most GetSize() paths, kept in a profile section as
// File1, File2, ... and written whenever it changes. Its menu items are the commands
// firstId, firstId + 1, ...
#include <string>
#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(unsigned firstId, std::string section, std::string entryPrefix, unsigned size);

    unsigned GetSize() const { return m_size; }
    std::size_t GetCount() const { return m_paths.size(); }
    const std::vector<std::string>& GetPaths() const { return m_paths; }
    const std::string& operator[](std::size_t index) const { return m_paths[index]; }

    // Moves the path to the front (adding it when new), dropping the oldest beyond the size.
    void Add(const std::string& path);
    void Remove(std::size_t index);
    void ReadList();
    void WriteList() const;

    // At a menu item of firstId: replaces every item of the list's ids with one item per path
    // ("&1 path", ...), or with the one disabled placeholder item when the list is empty.
    // Elsewhere: enabled exactly when the list is not empty.
    void UpdateMenu(CCmdUI* ui);

private:
    unsigned m_firstId;
    std::string m_section;
    std::string m_entryPrefix;
    unsigned m_size;
    std::vector<std::string> m_paths;
    std::string m_placeholder;
};
