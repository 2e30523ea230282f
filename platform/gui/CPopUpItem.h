#pragma once
// One entry of the graphic editor's popup list: the main frame adds entries before a diagram view's
// context menu is shown and takes them out afterwards. The texts are not owned.
#include <cstdint>
#include <list>

struct CPopUpItem {
    const char* text = nullptr;         // "\t" starts the shortcut text
    const char* secondText = nullptr;   // shown as the entry's status tip when not empty
    std::uint32_t command = 0;
    std::uint32_t separator = 0;        // not 0: the entry is a separator
};

using CPopUpItemList = std::list<CPopUpItem*>;
