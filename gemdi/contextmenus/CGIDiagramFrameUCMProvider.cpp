/*
 * Adds a "Ports" popup after the box records, offering a new port and the shared show-port items.
 * The popup is built in a local list and handed over through the dynamic submenu handler.
 */
#include "gemdi/contextmenus/CGIDiagramFrameUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMPortRecords.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "platform/graphics/CGIItems.h"

void CGIDiagramFrameUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBoxUCMProvider::fillMenu(menu, element, context);
    const auto* frame = dynamic_cast<const CGIDiagramFrame*>(element);
    // A frame without a semantic parent, or a menu opened outside a diagram, keeps just the base
    // records.
    if (!menu || context != UCMProviderUtil::kDiagram || !frame || !frame->GetSemanticParent()) return;
    constexpr unsigned kElement = UCMMenuGroup::Element;
    MenuStructure local;
    local.addItem(UCMTexts::NewPort, 1185, kElement);
    local.addSeparator(kElement);
    UCMPortRecords::addShowPortItems(local);
    local.addTerminator();
    // The menu gets the kept list, since the local one ends with this call.
    if (MenuStructure* kept = UCMDynamicSubmenuHandler::keepList(&local))
        menu->addSubmenuList(UCMTexts::Ports, kept, kElement);
}
