#pragma once
// The records every "Ports" popup of an item ends with.
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"

namespace UCMPortRecords {

// "Show All Ports", "Hide All Ports", "Show Ports..." (group 8).
inline void addShowPortItems(MenuStructure& list)
{
    list.addItem(UCMTexts::ShowAllPorts, 5441, UCMMenuGroup::Element);
    list.addItem(UCMTexts::HideAllPorts, 5442, UCMMenuGroup::Element);
    list.addItem(UCMTexts::ShowPorts, 5439, UCMMenuGroup::Element);
}

} // namespace UCMPortRecords
