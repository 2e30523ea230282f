/*
 * Extends the common element menu with statechart records that the shared behaviour helpers build.
 * The open records come first, and their result decides whether the others follow.
 */
#include "gemdi/contextmenus/IStateChartUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMBehaviourRecords.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IStateChartUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    auto* statechart = dynamic_cast<IStateChart*>(element);
    if (!menu || !statechart) return;
    // A true result ends the menu here, without the inheritance, main-behaviour and simulation
    // records, so this call must stay ahead of them.
    if (UCMBehaviourRecords::addOpenRecords(menu, *statechart, context, UCMTexts::OpenParentStatechart)) return;
    UCMBehaviourRecords::addInheritanceItem(menu, *statechart);
    UCMBehaviourRecords::addMainBehaviorItem(menu, *statechart, statechart->getItsClass());
    UCMBehaviourRecords::addSimulateItem(menu, *this, *statechart, context);
}
