/*
 * Folds difference statuses into one and turns sides, decisions and statuses into one another or
 * into text. combine joins two statuses directly; combineChild first settles the cases where a
 * child's status means something else for its parent, then leaves the rest to combine. Both change
 * the status in place, and the result can depend on the order of the calls.
 */
#include "gemdi/engine/compare/SZVModification.h"

namespace {
using K = enumZVDiffKind;

bool isBothSides(K k) { return k == K::ModifiedBothNoConflict || k == K::ModifiedBothNoConflictMixed; }
bool isBlocking(K k) { return k == K::DeletedAndModified || k == K::Conflict; }
bool isOneSided(K k) { return k == K::Added || k == K::Deleted || k == K::Modified; }
} // namespace

SZVModification& SZVModification::combine(const SZVModification& other)
{
    const K tk = kind;
    const K ok = other.kind;
    if (tk == K::Conflict || ok == K::None) return *this;
    if (tk == K::None) {
        *this = other;
        return *this;
    }
    if (isBothSides(tk) && !isBlocking(ok)) {
        if (isBothSides(ok) || value == other.value) return *this;
        // Kind 4 with value 0 and Modified on side 1 give the mixed kind with value 1; a further
        // Modified on side 0 then gives Conflict.
        if (tk == K::ModifiedBothNoConflict && ok == K::Modified) {
            kind = K::ModifiedBothNoConflictMixed;
            value = other.value;
        } else {
            kind = K::Conflict;
        }
        return *this;
    }
    if (tk == K::DeletedAndModified) {
        // Only Deleted or DeletedAndModified for the same side leaves this status as it is.
        if (!((ok == K::Deleted || ok == K::DeletedAndModified) && value == other.value)) kind = K::Conflict;
        return *this;
    }
    if (isBothSides(ok)) {
        // Only the kind is taken over: Modified with value 1 keeps its 1, which later calls
        // compare.
        kind = ok;
        return *this;
    }
    if (tk == ok && value == other.value) return *this;
    kind = K::Conflict;
    return *this;
}

SZVModification& SZVModification::combineChild(const SZVModification& child, bool childIsLinkNode)
{
    const K pk = kind;
    const K ck = child.kind;
    if (pk != ck && isOneSided(ck) && (pk == K::None || (isOneSided(pk) && value == child.value))) {
        // A child added on side 1 makes a parent of kind None Modified on side 1, where combine
        // would make it Added.
        kind = K::Modified;
        value = child.value;
        return *this;
    }
    // Left to combine, Deleted on side 0 and Added on side 1 would end in Conflict; value goes on
    // naming the deleting side.
    if (childIsLinkNode && pk == K::Deleted && ck == K::Added && value != child.value) {
        kind = K::DeletedAndModified;
        return *this;
    }
    if (pk == K::Deleted && ck == K::DeletedAndModified && value == child.value) {
        kind = K::DeletedAndModified;
        return *this;
    }
    return combine(child);
}

bool isMergeStatusOpen(const SZVModification& status) { return !isBlocking(status.kind); }

// Sides count from 0 and decisions from 1, so a plain cast would turn the left side into None.
enumZVMergeSide toMergeSide(std::uint32_t side)
{
    if (side == 0) return enumZVMergeSide::TakeLeft;
    if (side == 1) return enumZVMergeSide::TakeRight;
    return enumZVMergeSide::None;
}

std::uint32_t otherSide(std::uint32_t side) { return side == 0 ? 1 : 0; }

enumZVMergeSide oppositeMergeSide(enumZVMergeSide decision)
{
    if (decision == enumZVMergeSide::TakeLeft) return enumZVMergeSide::TakeRight;
    if (decision == enumZVMergeSide::TakeRight) return enumZVMergeSide::TakeLeft;
    return decision;
}

const char* modificationText(const SZVModification& status)
{
    const bool left = status.value == 0;
    switch (status.kind) {
    case K::None: return "Item contains nested differences";
    case K::Added: return left ? "Item was added on the left" : "Item was added on the right";
    case K::Deleted: return left ? "Item was deleted on the left" : "Item was deleted on the right";
    case K::Modified: return left ? "Item was modified on the left" : "Item was modified on the right";
    case K::ModifiedBothNoConflict:
    case K::ModifiedBothNoConflictMixed: return "Item was modified on both sides with no conflict";
    case K::DeletedAndModified:
        return left ? "Item was deleted on the left and modified on the right"
                    : "Item was modified on the left and deleted on the right";
    case K::Conflict: return "Item was modified on both sides";
    }
    return "";
}
