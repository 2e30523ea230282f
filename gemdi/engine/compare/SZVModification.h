#pragma once
// Difference status and merge decision values, and the rules that combine statuses.
#include <cstdint>

// Kind of a difference status.
enum class enumZVDiffKind : std::uint32_t {
    None = 0,                        // no difference of its own
    Added = 1,                       // exists on side `value`, not in the base
    Deleted = 2,                     // in the base and on one side; deleted on side `value`
    Modified = 3,                    // changed against the base on side `value` only
    ModifiedBothNoConflict = 4,      // changed on both sides, mergeable automatically
    DeletedAndModified = 5,          // deleted on side `value`, modified on the other
    Conflict = 6,                    // changed on both sides; every two-way difference
    ModifiedBothNoConflictMixed = 7, // kind 4 combined with a one-sided Modified
};

// A side of the comparison.
enum class enumZVSide : std::uint32_t { Left = 0, Right = 1 };

// A merge decision, per node and per attribute.
enum class enumZVMergeSide : std::uint32_t {
    None = 0,
    TakeLeft = 1,
    TakeRight = 2,
    TakeBase = 3,
    MergedAutomatically = 4,  // per attribute: the automatic text merge produced the value
    MergedManually = 5,       // per attribute: the user merged the value with the text merge tool
};

// A difference status: the side it speaks of and its kind.
struct SZVModification {
    std::uint32_t value = 0;  // an enumZVSide for Added, Deleted, Modified, DeletedAndModified; else 0
    enumZVDiffKind kind = enumZVDiffKind::None;

    SZVModification() = default;
    explicit SZVModification(enumZVDiffKind k) : kind(k) {}
    SZVModification(enumZVDiffKind k, std::uint32_t v) : value(v), kind(k) {}

    // Combines other into this status and returns this status.
    SZVModification& combine(const SZVModification& other);
    // Folds a child's combined status into this (a parent's) status.
    SZVModification& combineChild(const SZVModification& child, bool childIsLinkNode);

    bool is(enumZVDiffKind k) const { return kind == k; }
    friend bool operator==(const SZVModification&, const SZVModification&) = default;
};

// The kind is neither DeletedAndModified nor Conflict: further combination may change it.
bool isMergeStatusOpen(const SZVModification& status);

// Side 0 gives TakeLeft, side 1 TakeRight, any other None.
enumZVMergeSide toMergeSide(std::uint32_t side);
// 1 for 0, 0 for every other side.
std::uint32_t otherSide(std::uint32_t side);
// TakeLeft and TakeRight swapped; every other decision unchanged.
enumZVMergeSide oppositeMergeSide(enumZVMergeSide decision);

// The sentence that presents a status to the user. Kind None gives the nested-differences
// sentence, which callers show only when something below the item differs.
const char* modificationText(const SZVModification& status);
