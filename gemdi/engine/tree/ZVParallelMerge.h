#pragma once
// The merge on several threads: before the one-thread walk of the whole tree makes the merged
// elements, the subtrees whose nodes make their elements on their own (plain elements) make them
// on a pool, in runs of neighbouring subtrees. A reference to an element another run or the walk
// makes is left out meanwhile; once the walk has run, the elements holding such references get
// them again, whole, on the pool. The walk finds the subtrees made and places them as it would
// have made them, so the result is the one-thread result.
#include <cstddef>
#include <vector>

class CZVMergedIds;
class IDObject;
class CZeltaVineManager;
class IZVTreeNode;

namespace ZVParallelMerge {

// Whether the pool makes merged elements or puts references now: nodes then claim the making of
// their element.
bool running();

// Whether a link's value waits for finish: while the pool makes subtrees, a link to a node made
// by another run or by the walk (a diagram, a statechart, a package or what holds one) is left
// out of its owner's references.
bool defers(const IZVTreeNode& link);

// Makes the merged elements of root's independent subtrees on up to threads threads (0: the
// usable cores). Does nothing for small trees, one thread, or a merge that needs one thread
// (an optional handler, round trip, a diagram copy, merging references by element, swapped ids).
// Called by applyMergeOfElement with the merge project active, before the walk.
void createSubtrees(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads = 0);
// After the walk: the elements whose links waited get their references again, whole, on the
// pool (each element's own, so the order among them does not matter). Called by
// applyMergeOfElement, also when the merge failed (then it only forgets and stops the pool).
void finish(bool merged);

// IZVTreeNode::makeUniqueIds(ids) on root with the shown ids read on up to threads threads (0:
// the usable cores) and taken in the walk's order on this one: the same fresh ids go to the same
// nodes. False, having done nothing, where createSubtrees would not use a pool.
bool makeUniqueIds(IZVTreeNode& root, CZeltaVineManager& manager, CZVMergedIds& ids, unsigned threads = 0);

// IZVTreeNode::fixElementIds on root with the pairs whose ids differ listed on up to threads
// threads (0: the usable cores) and fixed in the walk's order on this one. A fix only gives a
// pair whose ids differed one id, so no pair listed as equal has anything to do by its turn.
// False, having done nothing, for small trees or one thread.
bool fixElementIds(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads = 0);

// IZVTreeNode::applyRecursive on root with the links read on up to threads threads and their
// targets included in the walk's order on this one. False, having done nothing, as above.
bool applyRecursive(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads = 0);

// The interface-item triggers below merged (merged left out), in pre-order: listed on up to
// threads threads for a whole tree's merged model where createSubtrees would use a pool.
std::vector<IDObject*> listTriggers(IDObject& merged, CZeltaVineManager& manager, unsigned threads = 0);

// The nodes and subtrees the last createSubtrees walked and gave the pool (tests, the bench).
struct Figures {
    std::size_t nodes = 0;
    std::size_t subtrees = 0;
};
Figures lastFigures();
// Tests: trees of any size merge on the pool, so that small cases take that path too.
void setEveryTreeForTests(bool on);

} // namespace ZVParallelMerge
