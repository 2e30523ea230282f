#pragma once
// What a row shows in its "Diff" and "Merge" cells and how the browser explains a row: the status-bar
// line and the tooltips.
#include <string>

class IBrNode;
class IZVTreeNode;

namespace ZVBrowserRowDisplay {
// The difference icon of the node's status (ZVBrowserIcon), -1 for none.
int differenceIcon(IZVTreeNode* node, bool ignoreGraphDiffs);
// The decision icon once the merge has started, -1 for none.
int decisionIcon(IZVTreeNode* node, bool ignoreGraphDiffs);

// The line while the mouse is over the row.
std::string statusLine(IBrNode* row, bool mergeColumnShown);
// The name column's tooltip (two-way comparisons only; empty in a base-aware one).
std::string nameToolTip(IBrNode* row, bool mergeColumnShown);
// The header's tooltip: the compared files of the root's sides.
std::string headerToolTip(IZVTreeNode* root);
} // namespace ZVBrowserRowDisplay
