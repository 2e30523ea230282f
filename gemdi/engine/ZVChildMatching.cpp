#include "gemdi/engine/ZVChildMatching.h"

#include <memory>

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
// The side's map, read with the side's project active.
std::unique_ptr<CZVMapOfNames> sideMap(const std::vector<IHandle>* handles, IProject* project,
                                       std::vector<IHandle>* resolved)
{
    if (!handles) return nullptr;
    CZVProjectSwitchGuard guard(project);
    return buildNameMapOfHandles(handles, project, resolved);
}
} // namespace

std::vector<SZVCmpNode> ZVChildMatching::matchReferenceValues(const ReferenceInput& input)
{
    std::unique_ptr<CZVMapOfNames> left = sideMap(input.left, input.leftProject, input.leftResolved);
    std::unique_ptr<CZVMapOfNames> right = sideMap(input.right, input.rightProject, input.rightResolved);
    std::unique_ptr<CZVMapOfNames> base = sideMap(input.base, input.baseProject, nullptr);
    const bool contextValues = input.leftResolved || input.rightResolved;
    return matchNameMaps(left.get(), right.get(), base.get(), /*joinByNode*/ true, input.singleValued,
                         contextValues ? input.leftResolved : nullptr,
                         contextValues ? input.rightResolved : nullptr);
}
