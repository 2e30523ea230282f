/*
 * Adds a navigate record to the base dependency menu, but only for a generalization that has a
 * super class to go to.
 */
#include "gemdi/contextmenus/IGeneralizationUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

void IGeneralizationUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDependencyUCMProvider::fillMenu(menu, element, context);
    const auto* generalization = dynamic_cast<const IGeneralization*>(element);
    // The cast result is tested before getSuperClass is called, so a null element leaves just the
    // base records.
    if (menu && context != UCMProviderUtil::kRestricted && generalization && generalization->getSuperClass())
        menu->addItem(UCMTexts::NavigateToSuperClass, 63019, UCMMenuGroup::Navigate);
}
