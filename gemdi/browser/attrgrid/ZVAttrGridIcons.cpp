/*
 * Turns an attribute's comparison or merge state into an icon index, and an index into its text.
 * Both icon functions answer -1 for no icon, which iconText maps to an empty string.
 */
#include "gemdi/browser/attrgrid/ZVAttrGridIcons.h"

#include <array>

#include "gemdi/res/ZVStringTable.h"

namespace ZVAttrGridIcons {

int differenceIcon(const SZVModification& status)
{
    switch (status.kind) {
    case enumZVDiffKind::Conflict: return 9;
    case enumZVDiffKind::ModifiedBothNoConflict:
    case enumZVDiffKind::ModifiedBothNoConflictMixed: return 6;
    case enumZVDiffKind::Modified: return status.value == 0 ? 4 : 5;
    case enumZVDiffKind::DeletedAndModified: return status.value == 0 ? 7 : 8;
    default: return -1;
    }
}

// A graphical merge wins over the recorded decision: TakeLeft decided automatically gives 11, but
// 20 when the diagram was merged graphically.
int decisionIcon(bool graphicallyMerged, enumZVMergeSide decision, bool decidedAutomatically)
{
    if (graphicallyMerged) return 20;
    switch (decision) {
    case enumZVMergeSide::TakeLeft: return decidedAutomatically ? 11 : 15;
    case enumZVMergeSide::TakeRight: return decidedAutomatically ? 12 : 16;
    case enumZVMergeSide::MergedAutomatically: return 19;
    case enumZVMergeSide::MergedManually: return 20;
    default: return -1;
    }
}

std::string iconText(int icon)
{
    // The position is the icon index. The ids do not run in step with it (6 has 28049, 7 has
    // 28035), so keep the order.
    static constexpr std::array<unsigned, 22> ids = {28029, 28030, 28031, 28032, 28033, 28034, 28049, 28035,
                                                     28036, 28037, 28038, 28039, 28040, 28041, 28042, 28043,
                                                     28044, 28045, 28046, 28048, 28047, 28051};
    if (icon < 0 || icon >= int(ids.size())) return {};
    return std::string(ZVStringTable::get(ids[std::size_t(icon)]));
}

} // namespace ZVAttrGridIcons
