/*
 * Adds the diagram records after the inherited ones, which are added even where this provider then
 * adds nothing of its own.
 */
#include "gemdi/contextmenus/IVeryAbsDiagramUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

using namespace UCMProviderUtil;

void IVeryAbsDiagramUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted || !isAnyOf<INObject>(element)) return;
    // The command depends on where the menu opens: 30787 in the diagram context, 49161 elsewhere.
    if (isAnyOf<IUCDiagram, IDiagram>(element))
        menu->addItem(UCMTexts::Populate, context == kDiagram ? 30787 : 49161, UCMMenuGroup::Element);
    // Without an active project the Java test fails, so a sequence diagram still gets its record.
    const IProject* active = CurrentWorkspace::GetActiveProject();
    if (qlEqualsNoCase(element->getUsrClassNameEx(), "Sequence Diagram") && !(active && active->isLangJava()))
        menu->addItem(UCMTexts::Animate, 65107, UCMMenuGroup::Element);
}
