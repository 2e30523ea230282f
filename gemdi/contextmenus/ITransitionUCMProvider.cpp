/*
 * Extends the common element menu with one record that navigates along a transition, named after
 * the end to go to. The command is the same for both ends; only the text changes.
 */
#include "gemdi/contextmenus/ITransitionUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void ITransitionUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted) return;
    const auto* transition = dynamic_cast<const ITransition*>(element);
    const IDObject* end = transition ? transition->getItsTarget() : nullptr;
    // If the navigation started at the target, the record says "Source"; in every other case it
    // says "Target". The test of end keeps a missing target from matching a null navigation
    // source.
    const bool fromEnd = g_currentUCMProvider && end && g_currentUCMProvider->getNavigationSource() == end;
    menu->addTextItem(formatted(UCMTexts::NavigateToNamed, fromEnd ? "Source" : "Target"), 63019,
                      UCMMenuGroup::Navigate);
}
