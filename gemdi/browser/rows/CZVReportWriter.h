#pragma once
// The report writer as far as the browser needs it: the merge activity log's decision entries and
// the two reports of a row. This least form records each call; the report issues write the lines.
#include <string>
#include <vector>

class IBrNode;

class CZVReportWriter {
public:
    enum class Entry { Inclusion, TakeFromSide, GraphicalMerge, DifferenceReport, DecisionReport };
    struct Call {
        Entry entry;
        IBrNode* row;
        bool flag;   // include / from left / left side / ignore graphical differences
    };

    virtual ~CZVReportWriter() = default;

    // The one writer of the run; null when none is installed.
    static CZVReportWriter* Instance();
    static void SetInstance(CZVReportWriter* writer);

    virtual void LogInclusionDecision(IBrNode* row, bool include) { record(Entry::Inclusion, row, include); }
    virtual void LogTakeFromSide(IBrNode* row, bool fromLeft) { record(Entry::TakeFromSide, row, fromLeft); }
    virtual void LogGraphicalMerge(IBrNode* row, bool leftSide) { record(Entry::GraphicalMerge, row, leftSide); }
    virtual void WriteDifferenceReport(IBrNode* row, bool ignoreGraphDiffs)
    {
        record(Entry::DifferenceReport, row, ignoreGraphDiffs);
    }
    virtual void WriteMergeDecisionReport(IBrNode* row, bool ignoreGraphDiffs)
    {
        record(Entry::DecisionReport, row, ignoreGraphDiffs);
    }

    const std::vector<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    void record(Entry entry, IBrNode* row, bool flag) { m_calls.push_back({entry, row, flag}); }
    std::vector<Call> m_calls;
};
