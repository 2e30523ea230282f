/*
 * Fills the menu of an activity with the named-element records and then its own. The open records
 * come first and decide whether the inheritance, main-behaviour, simulation and unit items follow.
 */
#include "gemdi/contextmenus/IActivityGraphUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMBehaviourRecords.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IActivityGraphUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    auto* activity = dynamic_cast<IActivityGraph*>(element);
    if (!menu || !activity) return;
    const IProject* active = CurrentWorkspace::GetActiveProject();
    // Without an active project this is false, and the unit item is left out.
    const bool vn = active && active->isLoadFromVNMode();
    // A true result means the menu is complete, so nothing more is added.
    if (UCMBehaviourRecords::addOpenRecords(menu, *activity, context, UCMTexts::OpenParentActivityDiagram)) return;
    UCMBehaviourRecords::addInheritanceItem(menu, *activity);
    UCMBehaviourRecords::addMainBehaviorItem(menu, *activity, activity->getOwner());
    UCMBehaviourRecords::addSimulateItem(menu, *this, *activity, context);
    if (vn && activity->isDocument()) menu->addItem(UCMTexts::EditUnit, 62277, UCMMenuGroup::Code);
}
