/*
 * Puts the subsystem records first and the graphic-item records after them, both without their
 * optional part, and ends with command 65147 under the box's own text when the package can be
 * adopted.
 */
#include "gemdi/contextmenus/CGIPackageUCMProvider.h"

#include "gemdi/contextmenus/ISubsystemUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "platform/graphics/CGIItems.h"

void CGIPackageUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    ISubsystemUCMProvider().fillMenuWithFormatItem(menu, element, context, false);
    fillGraphicItemMenu(menu, element, context, false);
    const auto* box = dynamic_cast<const CGIPackage*>(element);
    if (box && box->IsCandidateToBeAdopted())
        menu->addTextItem(box->GetAdoptMenuText(), 65147, UCMMenuGroup::Element);
}
