/*
 * Adds the stereotype's image records to the classifier menu, except in the restricted context or
 * without a menu.
 */
#include "gemdi/contextmenus/IStereotypeUCMProvider.h"

#include "gemdi/contextmenus/UCMProviderUtil.h"

void IStereotypeUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IClassifierUCMProvider::fillMenu(menu, element, context);
    if (menu && context != UCMProviderUtil::kRestricted) addStereotypeImageItems(menu, element);
}
