/*
 * Pairs the children or reference values of a left and a right element, with an optional base as
 * third input. Children are packed and handed to the packed matching, which has a separate route
 * when one side is absent. Reference values are first turned into one name map per side, and the
 * maps are then matched by name.
 */
#include "gemdi/engine/ZVChildMatching.h"

#include <optional>

#include "gemdi/engine/CZVMapOfNames.h"
#include "gemdi/engine/CZVProjectSwitchGuard.h"
#include "gemdi/engine/PackedObjectHolder.h"
#include "gemdi/engine/ZVNameMapMatching.h"
#include "gemdi/engine/ZVNameMaps.h"
#include "platform/repository/IHandle.h"
#include "platform/repository/PackedObject.h"

std::vector<SZVCmpNode> ZVChildMatching::matchAggregates(IDObject* left, IDObject* right, IDObject* base)
{
    PackedObjectHolder b(base, PackMode::Children);
    // With one side missing, the present element goes in with its side number, 0 for left and 1
    // for right. With both missing the result is empty, even if there is a base.
    if (!left || !right) {
        IDObject* present = left ? left : right;
        if (!present) return {};
        PackedObjectHolder element(present, PackMode::Children);
        return matchPackedAggregatesOneSided(element, left ? 0 : 1, b, false);
    }
    PackedObjectHolder l(left, PackMode::Children);
    PackedObjectHolder r(right, PackMode::Children);
    return matchPackedAggregates(l, r, b, false);
}

namespace {
// The side's map, read with the side's project active; null without a list.
CZVMapOfNames* sideMap(std::optional<CZVMapOfNames>& map, const std::vector<IHandle>* handles, IProject* project,
                       std::vector<IHandle>* resolved)
{
    if (!handles) return nullptr;
    CZVProjectSwitchGuard guard(project);
    // The map is built inside the caller's optional, so the returned pointer lives as long as that
    // optional. An empty list still gives a map, which differs from the null of a missing list.
    addHandlesToNameMap(*handles, project, resolved, map.emplace());
    return &*map;
}
} // namespace

std::vector<SZVCmpNode> ZVChildMatching::matchReferenceValues(const ReferenceInput& input)
{
    // These own the maps and must outlive the matchNameMaps call, which gets bare pointers to
    // them.
    std::optional<CZVMapOfNames> leftMap, rightMap, baseMap;
    CZVMapOfNames* left = sideMap(leftMap, input.left, input.leftProject, input.leftResolved);
    CZVMapOfNames* right = sideMap(rightMap, input.right, input.rightProject, input.rightResolved);
    CZVMapOfNames* base = sideMap(baseMap, input.base, input.baseProject, nullptr);
    const bool contextValues = input.leftResolved || input.rightResolved;
    return matchNameMaps(left, right, base, /*joinByNode*/ true, input.singleValued,
                         contextValues ? input.leftResolved : nullptr,
                         contextValues ? input.rightResolved : nullptr);
}
