/*
 * Adds the menu records that statecharts and activities have in common. A provider asks
 * addOpenRecords first and stops when it returns true; the other functions each add at most one
 * record. They expect a valid menu, since none of them tests it.
 */
#include "gemdi/contextmenus/UCMBehaviourRecords.h"

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

bool UCMBehaviourRecords::addOpenRecords(MenuStructure* menu, const IStateChart& behaviour, unsigned context,
                                         unsigned parentText)
{
    // Tested before nesting, so a nested behaviour in the restricted context gets the named open
    // record and not its parent's.
    if (context == UCMProviderUtil::kRestricted) {
        menu->addTextItem(UCMProviderUtil::formatted(UCMTexts::OpenNamed, behaviour.getDisplayUsrClassName()), 37209,
                          UCMMenuGroup::Element);
        return true;
    }
    if (!behaviour.isNestedStateChart()) return false;
    menu->addItem(parentText, 38939, UCMMenuGroup::Element);
    return true;
}

void UCMBehaviourRecords::addInheritanceItem(MenuStructure* menu, const IStateChart& behaviour)
{
    const IClass* cls = behaviour.getItsClass();
    // The override flag wins over the inheritance link, so the two records never appear together.
    if (cls && cls->hasFlag(UnitFlags::InheritedStatechartOverridden))
        menu->addItem(UCMTexts::UnoverrideInheritance, 38904, UCMMenuGroup::Element);
    else if (behaviour.getInheritsFrom())
        menu->addItem(UCMTexts::OverrideInheritance, 38903, UCMMenuGroup::Element);
}

void UCMBehaviourRecords::addMainBehaviorItem(MenuStructure* menu, const IStateChart& behaviour, const IDObject* cls)
{
    // A null or non-class argument gives a null owner and no record. A class without a main
    // behaviour does get it, as null differs from this behaviour.
    const auto* owner = dynamic_cast<const IClass*>(cls);
    if (owner && owner->getMainBehavior() != &behaviour)
        menu->addItem(UCMTexts::SetAsMainBehavior, 63041, UCMMenuGroup::Element);
}

void UCMBehaviourRecords::addSimulateItem(MenuStructure* menu, IDObjectUCMProvider& provider, IStateChart& behaviour,
                                          unsigned context)
{
    // Availability is asked for 63051 in either context, though the record carries 63053 outside a
    // diagram.
    if (provider.isCodeCommandAvailable(63051, &behaviour))
        menu->addItem(UCMTexts::Simulate, context == UCMProviderUtil::kDiagram ? 63051 : 63053, UCMMenuGroup::Code);
}
