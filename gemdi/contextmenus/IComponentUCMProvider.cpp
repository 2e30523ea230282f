/*
 * Adds the component records after the unit records and stops early in the restricted context.
 * Generating and building are each put to isCodeCommandAvailable first, while activation is
 * offered without a test.
 */
#include "gemdi/contextmenus/IComponentUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlStrings.h"

void IComponentUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == UCMProviderUtil::kRestricted) return;
    menu->addItem(UCMTexts::SetAsActiveComponent, 62279, UCMMenuGroup::Element);
    if (isCodeCommandAvailable(44217, element)) menu->addItem(UCMTexts::GenerateComponent, 44217, UCMMenuGroup::Code);
    if (isCodeCommandAvailable(63026, element)) menu->addItem(UCMTexts::BuildComponent, 63026, UCMMenuGroup::Code);
    std::string eclipse;
    qlGetEnvVar("General", "EnableEclipse", eclipse);
    // The record is opt-in: an empty value or one other than True, in upper or lower case, leaves
    // it out.
    if (qlEqualsNoCase(eclipse, "True")) menu->addItem(UCMTexts::IdeIntegration, 63038, UCMMenuGroup::Element);
}
