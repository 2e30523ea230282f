/*
 * Takes the box menu and redirects its record for command 37199 to 5435, replacing the record's
 * flags outright: disabled when the control's chart is not in edit mode, enabled otherwise or
 * without a chart.
 */
#include "gemdi/contextmenus/CGIControlUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "platform/graphics/CGIChart.h"

void CGIControlUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBoxUCMProvider::fillMenu(menu, element, context);
    MenuData* record = menu ? menu->at(menu->findCommand(37199)) : nullptr;
    if (!record) return;
    const auto* item = dynamic_cast<const CGIObject*>(element);
    const CGIChart* chart = item ? item->GetChart() : nullptr;
    record->commandId = 5435;
    record->flags = chart && !chart->IsInEditMode() ? MenuData::kDisabled : 0u;
}
