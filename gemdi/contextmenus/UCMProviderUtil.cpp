#include "gemdi/contextmenus/UCMProviderUtil.h"

#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IUnit.h"

bool UCMProviderUtil::aggregatesSavedUnit(const IDObject& unit)
{
    for (const auto& child : unit.aggregates()) {
        if (!dynamic_cast<const IUnit*>(child.get())) continue;
        if (child->hasFlag(UnitFlags::SavedUnit) || aggregatesSavedUnit(*child)) return true;
    }
    return false;
}

std::string UCMProviderUtil::formatted(unsigned stringId, std::string_view argument)
{
    return ZVStringTable::format(stringId, {argument});
}
