/*
 * Adds the freeze entry after the graphic-item ones, but only when the menu is requested in the
 * diagram context. Its check mark is read from the chart during filling, so a later change shows
 * only in a newly filled menu.
 */
#include "gemdi/contextmenus/CGIClassChartUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIChart.h"

void CGIClassChartUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* chart = dynamic_cast<const CGIClassChart*>(element);
    if (!menu || context != UCMProviderUtil::kDiagram || !chart) return;
    menu->addItemEx(UCMItemTexts::FreezeCompartmentContent, 63061, UCMMenuGroup::Element, nullptr,
                    chart->IsCompartmentFrozen() ? MenuData::kChecked : 0u, nullptr);
}
