/*
 * Adds the graphic-item records for a swimlane, then the decompose item while the partition is not
 * yet decomposed.
 */
#include "gemdi/contextmenus/CGIPartitionUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "platform/graphics/CGIItems.h"

void CGIPartitionUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    // Named directly, so a fillMenu in CGIBasicPartitionUCMProvider would not run.
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* partition = dynamic_cast<const CGIPartition*>(element);
    if (menu && partition && !partition->isDecomposed())
        menu->addItem(UCMTexts::DecomposeSwimlane, 5470, UCMMenuGroup::Element);
}
