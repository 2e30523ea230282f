#pragma once
// Keeps deep copies of the submenus providers build, until the organizer has written the menu.
#include <cstddef>

class MenuData;
class MenuStructure;

class UCMDynamicSubmenuHandler {
public:
    UCMDynamicSubmenuHandler() = delete;

    // The kept copy, ending with a terminator; null for null. Nested submenus are kept too.
    static MenuData* keepTable(const MenuData* table);
    static MenuStructure* keepList(const MenuStructure* list);
    // Frees every kept copy.
    static void freeAll();

    static std::size_t keptTableCount();
    static std::size_t keptListCount();
};
