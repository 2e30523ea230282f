/*
 * Extends the unit menu with project records outside the restricted context.
 */
#include "gemdi/contextmenus/IProjectUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IProject.h"

void IProjectUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == UCMProviderUtil::kRestricted) return;
    // With a single project there is no other to switch to, so the record needs at least two.
    if (CurrentWorkspace::getNumberOfProjects() > 1)
        menu->addItem(UCMTexts::SetAsActiveProject, 38942, UCMMenuGroup::Element);
    // The format record does not depend on the project count.
    addFormatItem(menu, element, context);
}
