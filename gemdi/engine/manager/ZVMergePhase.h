#pragma once
// The phase of the merge, read from the global manager's state flags here and nowhere else
// (CZVManagerFlagGuard sets a flag where its phase begins). Which lookup of a merged copy serves
// which node in which phase: docs/engine.md, "Merged copies and their lookups".
#include <cstdint>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"

namespace ZVMergePhase {
namespace detail {
inline bool anyOf(std::uint32_t flags)
{
    const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && manager->testStateFlags(flags);
}
} // namespace detail

// A diagram is copied whole into the merge project (a merge view, a diagram taken whole).
inline bool copyingDiagram() { return detail::anyOf(ZVManagerFlag::CopyingDiagram); }
// Selected graphic items are merged into an open merge view.
inline bool graphicalMerge() { return detail::anyOf(ZVManagerFlag::GraphicalMerge); }
// The merge result is built (a save, an enhanced statechart merge).
inline bool buildingResult() { return detail::anyOf(ZVManagerFlag::BuildingResult); }
// A copy is being built, whole diagram or result: graphic items and collaboration parts bind to
// their counterparts in the copy instead of being merged one by one.
inline bool copyingOrBuilding()
{
    return detail::anyOf(ZVManagerFlag::CopyingDiagram | ZVManagerFlag::BuildingResult);
}
// A diagram's content is taken as the diagram brings it: copied whole or merged graphically.
inline bool copyingOrGraphical()
{
    return detail::anyOf(ZVManagerFlag::CopyingDiagram | ZVManagerFlag::GraphicalMerge);
}
} // namespace ZVMergePhase
