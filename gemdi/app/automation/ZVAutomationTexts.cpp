/*
 * Turns a difference status or a merge decision into the fixed English sentence that a caller of
 * the automation objects gets. Both functions depend on their arguments alone and keep no state.
 */
#include "gemdi/app/automation/ZVAutomationTexts.h"

#include "gemdi/engine/tree/IZVTreeNode.h"

namespace ZVAutomationTexts {

std::string diffStatus(const SZVModification& status, bool baseAware, const IZVTreeNode* node)
{
    // With a base, the value tells the side: Added with value 1 reads as added on the right, with
    // another value as added on the left.
    const bool right = status.value == 1;
    if (!baseAware) {
        if (status.kind == enumZVDiffKind::None) return "No difference";
        // A null node is treated like a two-sided one, because no side can be named for it.
        if (!node || node->isPairNode()) return "Item was modified";
        return node->getSide() == 1 ? "Element exists only on the right" : "Element exists only on the left";
    }
    switch (status.kind) {
    case enumZVDiffKind::None: return "No difference";
    case enumZVDiffKind::Added: return right ? "Item was added on the right" : "Item was added on the left";
    case enumZVDiffKind::Deleted: return right ? "Item was deleted on the right" : "Item was deleted on the left";
    case enumZVDiffKind::Modified: return right ? "Item was modified on the right" : "Item was modified on the left";
    case enumZVDiffKind::ModifiedBothNoConflict:
    case enumZVDiffKind::ModifiedBothNoConflictMixed: return "Item was modified on both sides with no conflict";
    // Here the value names the side of the deletion: 1 means deleted on the right and therefore
    // modified on the left.
    case enumZVDiffKind::DeletedAndModified:
        return right ? "Item was modified on the left and deleted on the right"
                     : "Item was deleted on the left and modified on the right";
    case enumZVDiffKind::Conflict: return "Item was modified on both sides";
    }
    return {};
}

std::string mergeStatus(const std::map<std::int64_t, enumZVMergeSide>* decisions, std::int64_t row)
{
    if (!decisions) return "No merge decision";
    const auto it = decisions->find(row);
    // A row without an entry reads the same as a missing map. An entry of None is different: it is
    // a decision, and reads as not included in merge.
    if (it == decisions->end()) return "No merge decision";
    switch (it->second) {
    case enumZVMergeSide::None: return "Not included in merge";
    case enumZVMergeSide::TakeLeft: return "Merge based on left side";
    case enumZVMergeSide::TakeRight: return "Merge based on right side";
    case enumZVMergeSide::MergedAutomatically: return "Automatic merge based on both sides";
    case enumZVMergeSide::MergedManually: return "Manual merge based on both sides";
    // This value has no sentence of its own and shares the one after the switch.
    case enumZVMergeSide::TakeBase: break;
    }
    return "No merge decision";
}

} // namespace ZVAutomationTexts
