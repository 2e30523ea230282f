#pragma once
// One record of a unified context menu: a plain entry, a separator, a popup over a static table or a list,
// or a terminator that ends a table or a list. A record never owns its submenu.
#include <cstddef>
#include <string>

#include "gemdi/contextmenus/IMenuItem.h"

class MenuStructure;

class MenuData : public IMenuItem {
public:
    // The menu flags a record carries.
    static constexpr unsigned kGrayed = 0x1, kDisabled = 0x2, kChecked = 0x8, kPopup = 0x10, kSeparator = 0x800;

    MenuData() = default;
    // The text is loaded now; the string id stays so that loadText loads it once more.
    MenuData(unsigned stringId, unsigned commandId, unsigned group, MenuData* table, unsigned flags,
             MenuStructure* list);
    MenuData(std::string text, unsigned commandId, unsigned group, MenuData* table, unsigned flags,
             MenuStructure* list);
    // The separator form takes kSeparator.
    MenuData(unsigned flags, unsigned group);
    MenuData(const MenuData&) = default;
    MenuData& operator=(const MenuData&) = default;

    void set(std::string text, unsigned commandId, unsigned group, MenuData* table, unsigned flags,
             MenuStructure* list);
    void loadText() override;

    bool isSeparator() const { return (flags & kSeparator) != 0; }
    // An empty record: no text to load, no command, neither separator nor popup. A record with a command keeps
    // its place in a table even while its text is empty.
    bool isTerminator() const
    {
        return text.empty() && stringId == 0 && commandId == 0 && (flags & (kSeparator | kPopup)) == 0;
    }
    bool isPopup() const { return submenuTable != nullptr || submenuList != nullptr; }

    // Empties the first `count` entries of a static table before it is filled again.
    static void resetTable(MenuData* table, std::size_t count);

    std::string text;
    unsigned stringId = 0;
    unsigned commandId = 0;
    MenuData* submenuTable = nullptr;
    unsigned flags = 0;
    unsigned group = 0;
    MenuStructure* submenuList = nullptr;
};
