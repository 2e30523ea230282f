/*
 * Builds a dependency's menu by running the base provider and then, outside the restricted
 * context, appending one navigate record. That step is public and static, so other providers can
 * call it without an instance.
 */
#include "gemdi/contextmenus/IDependencyUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IDependencyUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDependencyUCMProvider::fillMenu(menu, element, context);
    if (context != kRestricted) addNavigateToDependsOnItem(menu, element, context);
}

void IDependencyUCMProvider::addNavigateToDependsOnItem(MenuStructure* menu, IDObject* element, unsigned)
{
    // The null test sits here because fillMenu passes its menu on untested.
    if (!menu) return;
    const auto* dependency = dynamic_cast<const IDependency*>(element);
    const auto* target = dependency ? dynamic_cast<const INObject*>(dependency->getDependsOn()) : nullptr;
    // A depends-on element that is missing or is not an INObject has no name to show, so the plain
    // text is used with the same command.
    if (target)
        menu->addTextItem(formatted(UCMTexts::NavigateToDependsOnNamed, target->getName()), 63019,
                          UCMMenuGroup::Navigate);
    else
        menu->addItem(UCMTexts::NavigateToDependsOn, 63019, UCMMenuGroup::Navigate);
}
