/*
 * Extends the abstract-file menu with records whose texts carry the file's own class name, so both
 * need the cast to IFile to succeed.
 */
#include "gemdi/contextmenus/IFileUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IFileUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbstractFileUCMProvider::fillMenu(menu, element, context);
    const auto* file = dynamic_cast<const IFile*>(element);
    if (!menu || !file || context == kRestricted) return;
    const std::string kind = file->displayUsrClassName();
    // Only the generate record depends on this check; the edit record is added even when command
    // 38866 is unavailable.
    if (isCodeCommandAvailable(38866, element))
        menu->addTextItem(formatted(UCMTexts::GenerateAccelNamed, kind), 38866, UCMMenuGroup::Element);
    menu->addTextItem(formatted(UCMTexts::EditAccelNamed, kind), 38865, UCMMenuGroup::Element);
}
