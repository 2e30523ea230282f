#pragma once
// The merge on several threads: before the one-thread walk of the whole tree makes the merged
// elements, the subtrees whose nodes make their elements on their own (plain elements, their
// references bound to nodes that do the same) make them on a pool. The walk then finds them made
// and places them as it would have made them, so the result is the one-thread result.
#include <cstddef>

class CZeltaVineManager;
class IZVTreeNode;

namespace ZVParallelMerge {

// Whether the pool makes merged elements now: nodes then claim the making of their element.
bool running();

// Makes the merged elements of root's independent subtrees on up to threads threads (0: the
// usable cores). Does nothing for small trees, one thread, or a merge that needs one thread
// (an optional handler, round trip, a diagram copy, merging references by element, swapped ids).
// Called by applyMergeOfElement with the merge project active, before the walk.
void createSubtrees(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads = 0);

// The nodes and subtrees the last createSubtrees walked and gave the pool (tests, the bench).
struct Figures {
    std::size_t nodes = 0;
    std::size_t subtrees = 0;
};
Figures lastFigures();
// Tests: trees of any size merge on the pool, so that small cases take that path too.
void setEveryTreeForTests(bool on);

} // namespace ZVParallelMerge
