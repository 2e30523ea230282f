#pragma once
// A menu as data: items with command ids, texts, enabled and checked states, separators and popups.
// Update handlers edit it; the main frame presents it as Qt menus.
#include <memory>
#include <string>
#include <vector>

class CMenu {
public:
    // GetMenuItemID of a popup item.
    static constexpr unsigned kPopupId = 0xFFFFFFFFu;

    struct Item {
        unsigned id = 0;
        std::string text;   // "&" marks the mnemonic; "\t" starts the shortcut text ("&Open...\tCtrl+O")
        bool separator = false;
        bool enabled = true;
        bool checked = false;
        std::unique_ptr<CMenu> popup;
    };

    CMenu();
    ~CMenu();
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);
    CMenu(CMenu&&) noexcept;
    CMenu& operator=(CMenu&&) noexcept;

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // 0 for a separator, kPopupId for a popup; 0 for an index out of range.
    unsigned GetMenuItemID(int index) const;
    // Empty for an index out of range.
    const std::string& GetMenuString(int index) const;
    CMenu* GetSubMenu(int index) const;
    const Item* GetItem(int index) const;
    Item* GetItem(int index);
    // Position of the first item with the id, -1 when none.
    int FindItem(unsigned id) const;

    void AppendItem(unsigned id, std::string text);
    void AppendSeparator();
    CMenu& AppendPopup(std::string text);
    // An index at or past the end appends.
    void InsertItem(int index, unsigned id, std::string text);
    void InsertSeparator(int index);
    // Each answers false for an index out of range.
    bool DeleteItem(int index);
    bool SetItemText(int index, std::string text);
    bool SetItemId(int index, unsigned id);
    bool EnableItem(int index, bool enable);
    bool CheckItem(int index, bool check);

private:
    std::vector<Item> m_items;
};
