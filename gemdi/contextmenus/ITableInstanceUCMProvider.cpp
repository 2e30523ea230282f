/*
 * Extends the table menu with one record chosen by the element's user class name. A "Metrics View"
 * can be added to the history; any other named element gets the view record, but only while an
 * environment interface instance exists.
 */
#include "gemdi/contextmenus/ITableInstanceUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/INObject.h"

void ITableInstanceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbstractTableUCMProvider::fillMenu(menu, element, context);
    const auto* instance = dynamic_cast<const INObject*>(element);
    if (!menu || !instance) return;
    if (instance->getCalculatedUserClassName() == "Metrics View")
        menu->addItem(UCMTexts::AddToHistory, 49471, UCMMenuGroup::Element);
    else if (IAbsEnvironmentInterface::Instance())
        menu->addItem(UCMTexts::ViewTable, 43437, UCMMenuGroup::Element);
}
