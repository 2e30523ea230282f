#pragma once
// The one report writer of the process: the difference report, the merge-decision report and the
// merge activity log's entries, written as lines through the output windows. Each line is a
// settings template with its placeholders filled (ZVReportPlaceholders) in a settings colour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/compare/SZVModification.h"

class IBrNode;
class IDObject;
class IZVDockOutputWindow;
class IZVTreeNode;
class ZVReportPlaceholders;
struct ZVReportLine;

class CZVReportWriter {
public:
    CZVReportWriter();
    virtual ~CZVReportWriter();
    CZVReportWriter(const CZVReportWriter&) = delete;
    CZVReportWriter& operator=(const CZVReportWriter&) = delete;

    // The writer of the run: the installed one (tests), else the process's own.
    static CZVReportWriter* Instance();
    // Installs a replacement (not owned); null brings back the process's own.
    static void SetInstance(CZVReportWriter* writer);
    // Diagram rows end a decision report's descent (the diagram nodes install the test).
    static void SetDecisionStopTest(bool (*isDiagramNode)(IZVTreeNode*));
    static bool HasDecisionStopTest();
    // Tests: the reports' walks open and visit the equal subtrees too, as the reference.
    static void SetWalkEqualSubtreesForTests(bool on);

    virtual void WriteDifferenceReport(IBrNode* row, bool ignoreGraphDiffs);
    virtual void WriteMergeDecisionReport(IBrNode* row, bool ignoreGraphDiffs);
    virtual void LogStartMerge(IBrNode* row, bool ignoreGraphDiffs, bool autoMerged);
    virtual void LogInclusionDecision(IBrNode* row, bool include);
    virtual void LogTakeFromSide(IBrNode* row, bool fromLeft);
    virtual void LogAllItemsTakenFrom(IZVTreeNode* node, bool fromLeft);
    virtual void LogItemMerge(IZVTreeNode* node, const std::string& item);
    virtual void LogItemTakenFrom(IZVTreeNode* node, const std::string& item, bool fromLeft);
    virtual void LogGraphicalMerge(IBrNode* row, bool leftSide);
    virtual void LogSaveMerge(IZVTreeNode* root, const std::string& file);
    // The save wrote nothing (file: its target, empty when none was reached).
    virtual void LogSaveFailed(IZVTreeNode* root, const std::string& file);
    virtual void LogMergeBack(IZVTreeNode* root);
    // The merge report's line for a diagram or statechart taken whole from one side, in which the
    // other side's changes are not merged.
    void ReportTakenWhole(IZVTreeNode* node, bool fromLeft);
    // Its text for node ("" without one).
    std::string TakenWholeText(IZVTreeNode* node, bool fromLeft);

    // Appends "\n" first when newLineFirst (counting the line), the line number when on, then
    // text with its placeholders filled from values and the node.
    void WriteLine(const std::string& text, IZVTreeNode* node, std::uint32_t colour, bool newLineFirst,
                   ZVReportPlaceholders& values);

    std::uint32_t differences() const { return m_differences; }
    std::uint32_t leftOnly() const { return m_leftOnly; }
    std::uint32_t rightOnly() const { return m_rightOnly; }

    // The element placeholders of node (a link's target) that text names; "$mergeauto" with the
    // writer's ignore flag.
    void ExpandPlaceholders(ZVReportPlaceholders& values, IZVTreeNode* node, std::string_view text);
    // "$filename" of the side asked for, and for a pair "$filename1" and "$filename2".
    static void ExpandFileNames(ZVReportPlaceholders& values, IZVTreeNode* node, bool leftSide);
    // The three counters, then the line with a new line first.
    void ExpandCounters(const std::string& text, IZVTreeNode* node, std::uint32_t colour);

private:
    bool useSink(enumZVOutpuWindow kind, bool show);
    static void fillSideAndTriviality(ZVReportPlaceholders& values, const SZVModification& status);
    static void fillDecision(ZVReportPlaceholders& values, IZVTreeNode* node, enumZVMergeSide decision);

    bool ShouldReportRow(IBrNode* row);
    bool ShouldDescend(IBrNode* row);
    // The difference report: a row's line by its kind, then its children.
    void ReportRow(IBrNode* row, const std::string& prefix);
    void ReportOneSidedLine(IBrNode* row, const std::string& prefix);
    void ReportLinkRow(IBrNode* row, const std::string& prefix);
    void ReportFolderRow(IBrNode* row, const std::string& prefix);
    void ReportDoubleRow(IBrNode* row, const std::string& prefix);
    void ReportGraphicItemRow(IBrNode* row, const std::string& prefix);
    // The names of row's changed attributes, in the order of the node's modification records.
    static std::vector<std::string> changedAttributeNames(IBrNode* row);
    // The difference report against a base.
    void ReportBaseAwareRow(IBrNode* row, const std::string& prefix);
    void ReportBaseAwareElementLine(IZVTreeNode* node, const std::string& prefix);
    void ReportBaseAwareAttributeLines(IZVTreeNode* node, const std::string& attributePrefix);
    // The merge-decision report.
    void WriteDecisionBody(IBrNode* row, bool ignoreGraphDiffs, bool onlyAutomatic);
    void ReportDecisionRow(IBrNode* row, std::vector<std::string>& pending, const std::string& prefix);
    void WritePendingLines(std::vector<std::string>& pending);
    void ReportDecisionLine(IZVTreeNode* node, const std::string& prefix);
    void ReportAttributeDecisionLines(IZVTreeNode* node, const std::string& attributePrefix);
    void writeRowLine(const std::string& text, IBrNode* row, std::uint32_t colour);
    void writeRowLine(const std::string& prefix, const ZVReportLine& line, IBrNode* row);

    std::uint32_t m_differences = 0;
    std::uint32_t m_leftOnly = 0;
    std::uint32_t m_rightOnly = 0;
    std::uint32_t m_lineCounter = 0;
    bool m_onlyAutomatic = false;
    bool m_ignoreGraphDiffs = false;
    IZVDockOutputWindow* m_sink = nullptr;
    bool m_printLineNumbers = false;
};
