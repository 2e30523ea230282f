/*
 * Copies submenus into two process-wide stores, so that menu records can point at them after the
 * builder's own tables and lists are gone. Nested submenus are copied by recursion and stored as
 * separate entries. The returned pointers hold until freeAll.
 */
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"

#include <memory>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"

namespace {

// The terminator that ends every kept copy.
constexpr unsigned kKeptTerminatorGroup = 512;

// Freed at the latest at process exit.
std::vector<std::unique_ptr<MenuData[]>>& keptTables()
{
    static std::vector<std::unique_ptr<MenuData[]>> tables;
    return tables;
}

std::vector<std::unique_ptr<MenuStructure>>& keptLists()
{
    static std::vector<std::unique_ptr<MenuStructure>> lists;
    return lists;
}

} // namespace

MenuData* UCMDynamicSubmenuHandler::keepTable(const MenuData* table)
{
    if (!table) return nullptr;
    // The table must end with a terminator, as nothing else stops this count.
    std::size_t count = 0;
    while (!table[count].isTerminator()) ++count;
    auto copy = std::make_unique<MenuData[]>(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        copy[i] = table[i];
        if (table[i].submenuTable) {
            // The plain assignment above shares the nested table; this swaps in a copy with the
            // same lifetime as the outer one.
            copy[i].submenuTable = keepTable(table[i].submenuTable);
            copy[i].submenuList = nullptr;
        }
    }
    copy[count] = MenuData(0, kKeptTerminatorGroup);
    keptTables().push_back(std::move(copy));
    // Nested copies were stored earlier, so the last entry is the outer table. Growth of the store
    // moves only the owning pointers, not the arrays.
    return keptTables().back().get();
}

MenuStructure* UCMDynamicSubmenuHandler::keepList(const MenuStructure* list)
{
    if (!list) return nullptr;
    auto copy = std::make_unique<MenuStructure>();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const MenuData* record = list->at(i);
        MenuData* kept = copy->addCopy(*record);
        if (record->isPopup()) {
            kept->submenuTable = keepTable(record->submenuTable);
            kept->submenuList = keepList(record->submenuList);
        }
    }
    // Added even when the source already ends with a terminator, which is then copied as an
    // ordinary record before it.
    copy->addTextItemEx(std::string(), 0, kKeptTerminatorGroup, nullptr, 0, nullptr);
    keptLists().push_back(std::move(copy));
    return keptLists().back().get();
}

void UCMDynamicSubmenuHandler::freeAll()
{
    keptTables().clear();
    keptLists().clear();
}

// Nested copies count too: keeping a table with one nested table raises this by two.
std::size_t UCMDynamicSubmenuHandler::keptTableCount() { return keptTables().size(); }
std::size_t UCMDynamicSubmenuHandler::keptListCount() { return keptLists().size(); }
