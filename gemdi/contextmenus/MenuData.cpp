/*
 * Fills menu records, either with a text looked up by string id or with one given directly.
 */
#include "gemdi/contextmenus/MenuData.h"

#include "gemdi/res/ZVStringTable.h"

MenuData::MenuData(unsigned stringId_, unsigned commandId_, unsigned group_, MenuData* table, unsigned flags_,
                   MenuStructure* list)
    : text(ZVStringTable::get(stringId_)), stringId(stringId_), commandId(commandId_), submenuTable(table),
      flags(flags_), group(group_), submenuList(list)
{
}

MenuData::MenuData(std::string text_, unsigned commandId_, unsigned group_, MenuData* table, unsigned flags_,
                   MenuStructure* list)
    : text(std::move(text_)), commandId(commandId_), submenuTable(table), flags(flags_), group(group_),
      submenuList(list)
{
}

// With flags of 0 this form makes a terminator, which is how kept copies are ended.
MenuData::MenuData(unsigned flags_, unsigned group_) : flags(flags_), group(group_) {}

void MenuData::set(std::string text_, unsigned commandId_, unsigned group_, MenuData* table, unsigned flags_,
                   MenuStructure* list)
{
    text = std::move(text_);
    // A leftover id would make a later loadText overwrite the text given here.
    stringId = 0;
    commandId = commandId_;
    group = group_;
    submenuTable = table;
    flags = flags_;
    submenuList = list;
}

void MenuData::loadText()
{
    if (stringId == 0) return;
    text = std::string(ZVStringTable::get(stringId));
    stringId = 0;
}

void MenuData::resetTable(MenuData* table, std::size_t count)
{
    // A default record is a terminator, so a table refilled from the front ends right after its
    // last filled entry.
    for (std::size_t i = 0; i < count; ++i) table[i] = MenuData();
}
