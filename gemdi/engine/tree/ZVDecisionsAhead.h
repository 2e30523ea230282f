#pragma once
// The merge's first decisions (initDecision) of a whole tree on several threads. A pool thread
// decides a subtree ahead while every step that would leave it (to its top's parent: a decision
// passed up, an inclusion marked up, the merge marked modified) is noted instead. The one-thread
// walk then runs on the calling thread and, where it reaches a subtree decided ahead, takes its
// noted steps in their order: the same steps on the same nodes as the walk on one thread.
#include <cstddef>

class CZeltaVineManager;
class IZVTreeNode;

namespace ZVDecisionsAhead {

// root.initDecision(automatic, ignoreGraphics) with the subtrees below the first levels decided
// ahead on up to threads threads (0: the usable cores). False, having done nothing, for small
// trees, one thread, or a text-merge program that attributes may be merged with.
bool initDecisionOnPool(IZVTreeNode& root, CZeltaVineManager& manager, bool automatic, bool ignoreGraphics,
                        unsigned threads = 0);

// child.initDecision(automatic, ignoreGraphics), or, for a subtree decided ahead, its noted steps.
// What a node's initDecision calls for each of its children.
void initDecision(IZVTreeNode& child, bool automatic, bool ignoreGraphics);

// True when this thread decides a subtree ahead and the step leaves it: the step is then noted.
bool notesPropagation(IZVTreeNode* parent, IZVTreeNode* child);
bool notesMarkIncluded(IZVTreeNode* node);
bool notesMergeModified(bool modified);

// Tests: trees of any size take the pool, split as soon as there are two subtrees.
void setEveryTreeForTests(bool on);
// The subtrees the last initDecisionOnPool decided ahead (0: it left the tree to one thread),
// and how many of them the walk reached and took (all of them, or the result is not the walk's).
struct Figures {
    std::size_t subtrees = 0;
    std::size_t taken = 0;
};
Figures lastFigures();

} // namespace ZVDecisionsAhead
