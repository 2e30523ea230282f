/*
 * Extends the classifier menu with a submenu of target metaclasses, each entry pairing a
 * metaclass's user name with its own command. One of the entries depends on where the element
 * lives.
 */
#include "gemdi/contextmenus/IInformationItemUCMProvider.h"

#include <array>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "platform/repository/Metaclasses.h"

void IInformationItemUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IClassifierUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == UCMProviderUtil::kRestricted) return;
    // An element owned by an ISubsystem is offered IVariable; with another owner, or with no
    // element, entry 3 names IAttribute under the same command 64316.
    const bool inPackage = element && UCMProviderUtil::isAnyOf<ISubsystem>(element->getOwner());
    const MetaClass& feature = inPackage ? IVariable::staticMetaClass() : IAttribute::staticMetaClass();
    // The static array outlives the call and is shared by all calls, so it is reset before each
    // refill.
    static std::array<MenuData, 7> table;
    MenuData::resetTable(table.data(), table.size());
    auto entry = [](const MetaClass& kind, unsigned command) {
        return MenuData(std::string(kind.userName()), command, UCMMenuGroup::Edit, nullptr, 0, nullptr);
    };
    // Entries 0 to 4 are filled; 5 and 6 stay as the reset left them, and no length is passed to
    // addSubmenuTable.
    table[0] = entry(IClass::staticMetaClass(), 64312);
    table[1] = entry(IType::staticMetaClass(), 64314);
    table[2] = entry(IEvent::staticMetaClass(), 64313);
    table[3] = entry(feature, 64316);
    table[4] = entry(IPart::staticMetaClass(), 64315);
    menu->addSubmenuTable(UCMTexts::ChangeTo, table.data(), UCMMenuGroup::Edit);
}
