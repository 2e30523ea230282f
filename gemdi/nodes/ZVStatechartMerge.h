#pragma once
// Merging statechart elements into the copy of the statechart the merge project holds.
class IDObject;
class IZVTreeNode;

namespace ZVStatechartMerge {
// The element of the merged statechart (searched through, as it may not be placed in the merge
// project yet) that has element's id; else the merge project's counterpart.
IDObject* findCounterpart(IDObject* mergedStatechart, const IDObject* element);
// Writes node's shown attribute values into counterpart; answers counterpart.
IDObject* writeShownValues(IZVTreeNode& node, IDObject* counterpart);
// Puts merged, the merged copy of a state, under the merged copy of decided's parent state
// when governing (the statechart's node) merged that.
void placeUnderMergedParent(IDObject* merged, IDObject* decided, IZVTreeNode* governing);
// The last step once every element of the merged statechart is made: each state lists as its
// edges exactly the transitions there that leave or enter it, in the order it had them, new
// ones after; a state whose parent state is not there goes under ROOT; a default transition
// that is not there is no state's, one that is becomes its state's when that state has none.
void reconcileEdges(IDObject* statechart);
} // namespace ZVStatechartMerge
