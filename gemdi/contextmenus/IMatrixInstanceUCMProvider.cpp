/*
 * Adds its record to the table menu only while an environment interface instance exists; the
 * context is not tested here, so a restricted menu can get it as well.
 */
#include "gemdi/contextmenus/IMatrixInstanceUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "platform/repository/IAbsEnvironmentInterface.h"

void IMatrixInstanceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbstractTableUCMProvider::fillMenu(menu, element, context);
    if (menu && IAbsEnvironmentInterface::Instance()) menu->addItem(UCMTexts::ViewMatrix, 43438, UCMMenuGroup::Element);
}
