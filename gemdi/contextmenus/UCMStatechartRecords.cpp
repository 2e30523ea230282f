/*
 * Helpers for statechart menus that read a class's override flag and append menu records whose
 * commands are bound to a graphic item.
 */
#include "gemdi/contextmenus/UCMStatechartRecords.h"

#include <cstdlib>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIObject.h"
#include "platform/repository/Metaclasses.h"

bool UCMStatechartRecords::overridesStatechart(const IClass& cls)
{
    const std::string flags = cls.getAttr("overrideFlags");
    // Base 0 accepts decimal, octal and 0x forms: "3" and "0x11" have bit 0 set, "2" does not, and
    // empty text reads as 0.
    return (std::strtoul(flags.c_str(), nullptr, 0) & 1u) != 0;
}

void UCMStatechartRecords::addRegisteredItem(MenuStructure* menu, unsigned text, const char* key, CGIObject* item,
                                             unsigned flags)
{
    const unsigned id = UCMProviderUtil::registerBoundCommand(key, item);
    menu->addItemEx(text, id, UCMMenuGroup::Element, nullptr, flags, nullptr);
}
