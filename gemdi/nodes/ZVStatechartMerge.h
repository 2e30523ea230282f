#pragma once
// Merging statechart elements into the copy of the statechart the merge project holds.
class IDObject;
class IZVTNSingle;
class IZVTreeNode;

namespace ZVStatechartMerge {
// The element of the merged statechart (searched through, as it may not be placed in the merge
// project yet) that has element's id; else the merge project's counterpart.
IDObject* findCounterpart(IDObject* mergedStatechart, const IDObject* element);
// Writes node's shown attribute values into counterpart; answers counterpart.
IDObject* writeShownValues(IZVTreeNode& node, IDObject* counterpart);
// Copies the element of a one-sided node into the merged statechart (its states' edges
// follow); answers the copy, null when there is no merged statechart.
IDObject* copyIntoMergedStatechart(IZVTNSingle& node, IDObject* mergedStatechart);
// Takes counterpart out of the merged statechart, and its transitions out of the states' edges.
void removeFromMergedStatechart(IDObject* counterpart);
} // namespace ZVStatechartMerge
