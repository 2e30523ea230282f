/*
 * Extends the unit menu with two records in the element group, without checking the element's
 * type.
 */
#include "gemdi/contextmenus/IEmbededFileUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"

void IEmbededFileUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    // The base call has already run, so a restricted menu keeps whatever the unit provider added.
    if (!menu || context == UCMProviderUtil::kRestricted) return;
    menu->addItem(UCMTexts::EmbeddedFileOpen, 43430, UCMMenuGroup::Element);
    menu->addItem(UCMTexts::EmbeddedFileEdit, 43407, UCMMenuGroup::Element);
}
