/*
 * Adds a navigate record to the named-element menu when the link instantiates something, so the
 * record is not shown without a destination.
 */
#include "gemdi/contextmenus/IObjectLinkUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

void IObjectLinkUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    const auto* link = dynamic_cast<const IObjectLink*>(element);
    // The link test must precede getInstantiates, since the cast gives null for a null or
    // different element.
    if (menu && context != UCMProviderUtil::kRestricted && link && link->getInstantiates())
        menu->addItem(UCMTexts::NavigateToInstantiates, 63019, UCMMenuGroup::Navigate);
}
