/*
 * Adds the create-view item to the menu it is given, and does nothing for a null menu.
 */
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"

void IAbstractTableUCMProvider::addCreateViewItem(MenuStructure* menu)
{
    if (menu) menu->addItem(UCMTexts::CreateView, 43439, UCMMenuGroup::Element);
}
