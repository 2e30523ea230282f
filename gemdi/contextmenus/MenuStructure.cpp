/*
 * Builds and edits a list of menu records that it owns. The append methods narrow down to
 * addItemEx, addTextItemEx or a direct record, and end in the private add. Submenu pointers are
 * stored as given, so the caller must keep those tables and lists alive for as long as the records
 * are used.
 */
#include "gemdi/contextmenus/MenuStructure.h"

#include <algorithm>

#include "gemdi/contextmenus/UCMMenuGroup.h"

MenuData* MenuStructure::add(std::unique_ptr<MenuData> record)
{
    // Records are held by pointer, so the address returned here survives growth of the vector and
    // ends with the record's removal.
    m_items.push_back(std::move(record));
    return m_items.back().get();
}

MenuData* MenuStructure::addItem(unsigned stringId, unsigned commandId, unsigned group)
{
    return addItemEx(stringId, commandId, group, nullptr, 0, nullptr);
}

MenuData* MenuStructure::addTextItem(std::string text, unsigned commandId, unsigned group)
{
    return addTextItemEx(std::move(text), commandId, group, nullptr, 0, nullptr);
}

MenuData* MenuStructure::addItemEx(unsigned stringId, unsigned commandId, unsigned group, MenuData* table,
                                   unsigned flags, MenuStructure* list)
{
    return add(std::make_unique<MenuData>(stringId, commandId, group, table, flags, list));
}

MenuData* MenuStructure::addTextItemEx(std::string text, unsigned commandId, unsigned group, MenuData* table,
                                       unsigned flags, MenuStructure* list)
{
    return add(std::make_unique<MenuData>(std::move(text), commandId, group, table, flags, list));
}

MenuData* MenuStructure::addSeparator(unsigned group)
{
    return add(std::make_unique<MenuData>(MenuData::kSeparator, group));
}

MenuData* MenuStructure::addSubmenuTable(unsigned stringId, MenuData* table, unsigned group)
{
    // The popup flag keeps a submenu record with an empty title from being taken for a terminator.
    return addItemEx(stringId, 0, group, table, MenuData::kPopup, nullptr);
}

MenuData* MenuStructure::addSubmenuList(unsigned stringId, MenuStructure* list, unsigned group)
{
    return addItemEx(stringId, 0, group, nullptr, MenuData::kPopup, list);
}

MenuData* MenuStructure::addTextSubmenuTable(std::string text, MenuData* table, unsigned group)
{
    return addTextItemEx(std::move(text), 0, group, table, MenuData::kPopup, nullptr);
}

MenuData* MenuStructure::addTextSubmenuList(std::string text, MenuStructure* list, unsigned group)
{
    return addTextItemEx(std::move(text), 0, group, nullptr, MenuData::kPopup, list);
}

MenuData* MenuStructure::addCopy(const MenuData& record) { return add(std::make_unique<MenuData>(record)); }

// The record does not close the list: later additions simply land behind it.
MenuData* MenuStructure::addTerminator() { return addTextItemEx(std::string(), 0, UCMMenuGroup::Edit, nullptr, 0, nullptr); }

MenuData* MenuStructure::insertAt(std::size_t index, const MenuData& record)
{
    // The index is clamped, so 7 in a list of three records becomes 3 and the copy is appended.
    auto at = m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size()));
    return m_items.insert(at, std::make_unique<MenuData>(record))->get();
}

std::size_t MenuStructure::findCommand(unsigned commandId) const
{
    // Separators, popups and terminators carry command 0, so a search for 0 stops at the first of
    // them.
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item->commandId == commandId; });
    return static_cast<std::size_t>(it - m_items.begin());
}

bool MenuStructure::removeAt(std::size_t index)
{
    if (index >= m_items.size()) return false;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}
