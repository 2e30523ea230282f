#include "gemdi/contextmenus/CGIControlUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "platform/graphics/CGIChart.h"

void CGIControlUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBoxUCMProvider::fillMenu(menu, element, context);
    if (!menu) return;
    for (std::size_t i = 0; i < menu->size(); ++i) {
        MenuData* record = menu->at(i);
        if (record->commandId != 37199) continue;
        const auto* item = dynamic_cast<const CGIObject*>(element);
        const CGIChart* chart = item ? item->GetChart() : nullptr;
        record->commandId = 5435;
        record->flags = chart && !chart->IsInEditMode() ? MenuData::kDisabled : 0u;
        return;
    }
}
