#pragma once
// A list of records as lines for the item tests: "group:command text", " [d]" when disabled, " [x]" when checked;
// popups followed by their entries, indented.
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"

inline std::string itemRecordFlags(unsigned flags)
{
    std::string out;
    if (flags & (MenuData::kDisabled | MenuData::kGrayed)) out += " [d]";
    if (flags & MenuData::kChecked) out += " [x]";
    return out;
}

inline std::vector<std::string> itemRecordLines(const MenuStructure& list, const std::string& indent = "")
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MenuData& r = *list.at(i);
        if (r.isTerminator()) continue;
        std::string line = indent + std::to_string(r.group) + ":";
        line += r.isSeparator() ? "-" : std::to_string(r.commandId) + " " + r.text + itemRecordFlags(r.flags);
        out.push_back(line);
        if (r.submenuList)
            for (const std::string& sub : itemRecordLines(*r.submenuList, indent + "  ")) out.push_back(sub);
        if (r.submenuTable)
            for (const MenuData* e = r.submenuTable; !e->isTerminator(); ++e)
                out.push_back(indent + "  " + std::to_string(e->commandId) + " " + e->text + itemRecordFlags(e->flags));
    }
    return out;
}
