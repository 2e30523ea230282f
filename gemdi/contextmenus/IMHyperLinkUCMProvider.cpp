/*
 * Adds one record after the dependency base has run, testing neither the context nor the element's
 * type, so a restricted menu gets it too.
 */
#include "gemdi/contextmenus/IMHyperLinkUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"

void IMHyperLinkUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDependencyUCMProvider::fillMenu(menu, element, context);
    if (menu) menu->addItem(UCMTexts::HyperlinkRecord, 63029, UCMMenuGroup::Element);
}
