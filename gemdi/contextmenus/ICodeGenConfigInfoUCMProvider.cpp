/*
 * Adds the records of a code configuration after the unit records, steered by the build type of
 * its component and by whether it has an IDE. Build type 2 ends the work before any record is
 * added here, and type 0 only loses the main-file record. Commands that depend on the element are
 * first put to isCodeCommandAvailable.
 */
#include "gemdi/contextmenus/ICodeGenConfigInfoUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlStrings.h"

using namespace UCMProviderUtil;

void ICodeGenConfigInfoUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    const auto* configuration = dynamic_cast<const ICodeGenConfigInfo*>(element);
    if (!menu || !configuration || context == kRestricted) return;
    const IComponent* component = configuration->getItsComponent();
    // A configuration without a component counts as build type 1, which passes both build-type
    // tests below.
    const int buildType = component ? component->GetBuildType() : 1;
    if (buildType == 2) return;
    const unsigned element8 = UCMMenuGroup::Element, code = UCMMenuGroup::Code;
    menu->addItem(UCMTexts::SetAsActiveConfiguration, 38863, element8);
    if (isCodeCommandAvailable(38880, element)) menu->addItem(UCMTexts::EditMakefile, 38880, element8);
    if (buildType != 0 && isCodeCommandAvailable(38879, element))
        menu->addItem(UCMTexts::EditConfigurationMainFile, 38879, element8);
    std::string showCheckModel;
    qlGetEnvVar(IPN::General, "ShowCheckModelMenuItemInBrowser", showCheckModel);
    // Only the value FALSE, in upper or lower case, hides the record; an empty string keeps it.
    if (!qlEqualsNoCase(showCheckModel, "FALSE")) menu->addItem(UCMTexts::CheckModel, 42019, code);
    if (isCodeCommandAvailable(44216, element)) menu->addItem(UCMTexts::GenerateMainAndMakeFiles, 44216, code);
    if (isCodeCommandAvailable(44218, element)) menu->addItem(UCMTexts::GenerateConfiguration, 44218, code);
    if (isCodeCommandAvailable(63027, element)) menu->addItem(UCMTexts::BuildConfiguration, 63027, code);
    if (configuration->hasIDE()) {
        menu->addItem(UCMTexts::OpenIde, 36955, element8);
        menu->addItem(UCMTexts::CreateIdeProject, 36956, element8);
        // This record needs both an IDE and the stereotype, as the test sits inside the IDE
        // branch.
        if (configuration->getStereotypeByName("EclipseConfiguration"))
            menu->addItem(UCMTexts::CreateIdeProjectsForAll, 102, element8);
    }
}
