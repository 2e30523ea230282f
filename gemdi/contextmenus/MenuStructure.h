#pragma once
// An ordered list of context-menu records that owns them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuData.h"

class MenuStructure {
public:
    MenuStructure() = default;
    MenuStructure(const MenuStructure&) = delete;
    MenuStructure& operator=(const MenuStructure&) = delete;

    MenuData* addItem(unsigned stringId, unsigned commandId, unsigned group);
    MenuData* addTextItem(std::string text, unsigned commandId, unsigned group);
    MenuData* addItemEx(unsigned stringId, unsigned commandId, unsigned group, MenuData* table, unsigned flags,
                        MenuStructure* list);
    MenuData* addTextItemEx(std::string text, unsigned commandId, unsigned group, MenuData* table, unsigned flags,
                            MenuStructure* list);
    MenuData* addSeparator(unsigned group);
    MenuData* addSubmenuTable(unsigned stringId, MenuData* table, unsigned group);
    MenuData* addSubmenuList(unsigned stringId, MenuStructure* list, unsigned group);
    MenuData* addTextSubmenuTable(std::string text, MenuData* table, unsigned group);
    MenuData* addTextSubmenuList(std::string text, MenuStructure* list, unsigned group);
    // Text copied, submenus shared.
    MenuData* addCopy(const MenuData& record);
    // A terminator (group 2) that ends a list written as a submenu.
    MenuData* addTerminator();

    void deleteAllItems() { m_items.clear(); }
    // Inserts a copy of the record before the position (at the end when past it).
    MenuData* insertAt(std::size_t index, const MenuData& record);
    // Deletes the record at the position; false out of range.
    bool removeAt(std::size_t index);

    // The position of the first record with the command; size() when none has it.
    std::size_t findCommand(unsigned commandId) const;

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    MenuData* at(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

private:
    MenuData* add(std::unique_ptr<MenuData> record);
    std::vector<std::unique_ptr<MenuData>> m_items;
};
