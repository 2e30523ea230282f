/*
 * Lets tests check which report the browser asked for, without any text being produced. Each
 * override passes its row and its one flag to record(), which appends a Call, so calls() keeps the
 * order in which they arrived.
 */
#pragma once
// A report writer that records the calls the browser makes instead of writing lines.
#include <vector>

#include "gemdi/browser/rows/CZVReportWriter.h"

class RecordingReportWriter : public CZVReportWriter {
public:
    enum class Entry { Inclusion, TakeFromSide, GraphicalMerge, DifferenceReport, DecisionReport };
    struct Call {
        Entry entry;
        // Not owned. Compare it with a row that still exists; the writer does nothing to keep it
        // alive.
        IBrNode* row;
        bool flag;   // include / from left / left side / ignore graphical differences
    };

    void LogInclusionDecision(IBrNode* row, bool include) override { record(Entry::Inclusion, row, include); }
    void LogTakeFromSide(IBrNode* row, bool fromLeft) override { record(Entry::TakeFromSide, row, fromLeft); }
    void LogGraphicalMerge(IBrNode* row, bool leftSide) override { record(Entry::GraphicalMerge, row, leftSide); }
    void WriteDifferenceReport(IBrNode* row, bool ignore) override { record(Entry::DifferenceReport, row, ignore); }
    void WriteMergeDecisionReport(IBrNode* row, bool ignore) override { record(Entry::DecisionReport, row, ignore); }

    const std::vector<Call>& calls() const { return m_calls; }
    // Forgets earlier calls, so that a test can count from a later point.
    void clear() { m_calls.clear(); }

private:
    void record(Entry entry, IBrNode* row, bool flag) { m_calls.push_back({entry, row, flag}); }
    std::vector<Call> m_calls;
};
