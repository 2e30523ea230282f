/*
 * Flattens a list of menu records into strings, so a test can compare a whole menu, popups
 * included, as one vector.
 */
#pragma once
// A list of records as lines for the tests: "group:command text", "(gray)" when grayed, popups followed by
// their entries, indented.
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"

// Group 2, command 5 and text "Go", grayed, give "2:5 Go (gray)". Terminators are skipped without
// ending the walk, and sub-lists recurse with a deeper indent.
inline std::vector<std::string> menuRecordLines(const MenuStructure& list, const std::string& indent = "")
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MenuData& r = *list.at(i);
        if (r.isTerminator()) continue;
        std::string line = indent + std::to_string(r.group) + ":";
        line += r.isSeparator() ? "-" : std::to_string(r.commandId) + " " + r.text;
        if (r.flags & MenuData::kGrayed) line += " (gray)";
        out.push_back(line);
        if (r.submenuList)
            for (const std::string& sub : menuRecordLines(*r.submenuList, indent + "  ")) out.push_back(sub);
        // A table carries no length, so its terminator must be there to stop the loop. Its entries
        // are printed without their group.
        if (r.submenuTable)
            for (const MenuData* e = r.submenuTable; !e->isTerminator(); ++e)
                out.push_back(indent + "  " + std::to_string(e->commandId) + " " + e->text +
                              (e->flags & MenuData::kGrayed ? " (gray)" : ""));
    }
    return out;
}
