#pragma once
// Reports and merge-log entries of a comparison tree for callers that have no rows of their own
// (the document's batch run): a windowless rows model over the tree, made for the one call.
class IZVTreeNode;

namespace ZVTreeReports {
void WriteDifferenceReport(IZVTreeNode* root, bool ignoreGraphDiffs);
void WriteMergeDecisionReport(IZVTreeNode* root, bool ignoreGraphDiffs);
void LogStartMerge(IZVTreeNode* root, bool ignoreGraphDiffs, bool autoMerged);
void LogSaveMerge(IZVTreeNode* root, const char* file);
// A save that did not write the merge (file: the target, empty when none was reached).
void LogSaveFailed(IZVTreeNode* root, const char* file);
} // namespace ZVTreeReports
