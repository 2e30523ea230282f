/*
 * Adds "Open File" after the graphic-item entries when the element itself is an embedded file; a
 * null element fails the cast and gets no such entry.
 */
#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "platform/repository/Metaclasses.h"

void CGIBaseModelElementUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    if (menu && dynamic_cast<const IEmbededFile*>(element))
        menu->addItem(UCMTexts::OpenFile, 43430, UCMMenuGroup::General);
}
