#include "gemdi/contextmenus/UCMProviderUtil.h"

#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IDObject.h"

bool UCMProviderUtil::aggregatesSavedUnit(const IDObject& unit)
{
    // Flags before types: most children of a large package are plain units without children.
    for (const auto& child : unit.aggregates()) {
        const bool saved = child->hasFlag(UnitFlags::SavedUnit);
        if (!saved && child->aggregates().empty()) continue;
        if (!child->metaClass().isUnit) continue;
        if (saved || aggregatesSavedUnit(*child)) return true;
    }
    return false;
}

std::string UCMProviderUtil::formatted(unsigned stringId, std::string_view argument)
{
    return ZVStringTable::format(stringId, {argument});
}
