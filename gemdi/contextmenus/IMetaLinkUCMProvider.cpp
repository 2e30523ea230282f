/*
 * Extends the unit menu with one navigate record for meta links that are not parts, outside the
 * restricted context.
 */
#include "gemdi/contextmenus/IMetaLinkUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IMetaLinkUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    // Parts get no context record here; IPartUCMProvider bypasses this method and adds its own
    // navigation.
    if (menu && context != kRestricted && isAnyOf<IMetaLink>(element) && !isAnyOf<IPart>(element))
        menu->addItem(UCMTexts::NavigateToContext, 63019, UCMMenuGroup::Navigate);
}
