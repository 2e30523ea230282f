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
    // Entry flags of AppendMenu, InsertMenu and GetMenuState.
    static constexpr unsigned kGrayed = 0x1, kDisabled = 0x2, kChecked = 0x8, kPopup = 0x10, kSeparator = 0x800;
    // GetMenuState of a position out of range.
    static constexpr unsigned kNoState = 0xFFFFFFFFu;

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

    // An entry made from flags: kSeparator makes a separator, kPopup a popup that owns `popup` (an empty one when
    // null), kGrayed or kDisabled a disabled entry, kChecked a checked one. A popup given without kPopup is dropped.
    void AppendMenu(unsigned flags, unsigned id, std::string text, std::unique_ptr<CMenu> popup = nullptr);
    // By position; a position at or past the end appends.
    void InsertMenu(int index, unsigned flags, unsigned id, std::string text, std::unique_ptr<CMenu> popup = nullptr);
    // The flags of the entry at the position; a popup adds its item count shifted by 8; kNoState out of range.
    unsigned GetMenuState(int index) const;
    // First entry with the command, depth first through the popups: the menu holding it, or null.
    CMenu* FindMenuHolding(unsigned id, int* index = nullptr);
    const CMenu* FindMenuHolding(unsigned id, int* index = nullptr) const;
    // The text of the first entry with the command at any depth; empty when there is none.
    std::string GetMenuStringById(unsigned id) const;
    // Removes the first entry with the command at any depth; false when there is none.
    bool RemoveMenuById(unsigned id);
    // Changes the text of the first entry with the command at any depth; false when there is none.
    bool SetMenuStringById(unsigned id, std::string text);
    // Takes the popup at the position out of the menu (the entry goes with it); null when it is no popup.
    std::unique_ptr<CMenu> DetachSubMenu(int index);

private:
    std::vector<Item> m_items;
};
