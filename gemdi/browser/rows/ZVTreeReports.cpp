/*
 * Passes reports and merge-log entries to the single report writer. The two reports and the start
 * entry need a grid row, so they go through withRootRow(), while the save entries hand over the
 * tree node itself.
 */
#include "gemdi/browser/rows/ZVTreeReports.h"

#include <string>

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"

namespace {

template <class Write>
void withRootRow(IZVTreeNode* root, Write write)
{
    if (!root) return;
    CDBrowserViewModel rows;
    // A missing root, a refused root or a missing root row ends the call with nothing written. The
    // row comes from the local model, so write must finish with it before returning.
    if (!rows.SetRootNode(root)) return;
    if (IBrNode* row = rows.GetRootRow()) write(*CZVReportWriter::Instance(), row);
}

} // namespace

void ZVTreeReports::WriteDifferenceReport(IZVTreeNode* root, bool ignore)
{
    withRootRow(root, [ignore](CZVReportWriter& writer, IBrNode* row) { writer.WriteDifferenceReport(row, ignore); });
}

void ZVTreeReports::WriteMergeDecisionReport(IZVTreeNode* root, bool ignore)
{
    withRootRow(root, [ignore](CZVReportWriter& writer, IBrNode* row) { writer.WriteMergeDecisionReport(row, ignore); });
}

void ZVTreeReports::LogStartMerge(IZVTreeNode* root, bool ignore, bool autoMerged)
{
    withRootRow(root, [&](CZVReportWriter& writer, IBrNode* row) { writer.LogStartMerge(row, ignore, autoMerged); });
}

void ZVTreeReports::LogSaveMerge(IZVTreeNode* root, const char* file)
{
    if (file) CZVReportWriter::Instance()->LogSaveMerge(root, file);
}

void ZVTreeReports::LogSaveFailed(IZVTreeNode* root, const char* file)
{
    CZVReportWriter::Instance()->LogSaveFailed(root, file ? file : "");
}
