#include "gemdi/browser/rows/CZVReportWriter.h"

#include <string_view>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/output/IZVDockOutputWindow.h"
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/browser/rows/ZVReportDefaults.h"
#include "gemdi/browser/rows/ZVReportPlaceholders.h"
#include "gemdi/engine/compare/CZVAttrModifications.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"
#include "platform/repository/IUnit.h"
#include "platform/util/QlVersion.h"

namespace {

CZVReportWriter* g_installed = nullptr;
bool (*g_isDiagramNode)(IZVTreeNode*) = nullptr;

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kTicksPerRow = 500;
constexpr unsigned kNotSaved = 29901;
constexpr unsigned kNotSavedTo = 29902;

// The cached template, or its factory text where no setting gives one.
std::string tmpl(const std::string& cached, std::string_view section, std::string_view key)
{
    return cached.empty() ? std::string(ZVReportDefaults::text(section, key)) : cached;
}

#define ZV_DIFF(name) tmpl(ZVSettings::Get##name(), "DiffReport", #name)
#define ZV_LOG(name) tmpl(ZVSettings::Get##name(), "MergeLog", #name)

const IProject* leftProject()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager ? manager->getLeftProject() : nullptr;
}

std::string logTemplate(std::string (*read)(const IProject*), std::string_view key)
{
    return tmpl(read(leftProject()), "MergeLog", key);
}

// A link with a target speaks of its target.
IZVTreeNode* shownNode(IZVTreeNode* node)
{
    if (auto* link = dynamic_cast<IZVLinkNode*>(node))
        if (IZVTreeNode* target = link->getTargetNode()) return target;
    return node;
}

std::string unitFileOf(const IDObject* element)
{
    const IUnit* unit = element ? element->getSaveUnit() : nullptr;
    return unit ? unit->getFullFileName() : std::string();
}

const IDObject* singleElement(IZVTreeNode* node)
{
    return node->getSide() == 0 ? node->getLeftElement() : node->getRightElement();
}

bool mentions(std::string_view text, std::string_view name) { return text.find(name) != std::string_view::npos; }

std::string attributeName(IZVTreeNode* node, std::int64_t index)
{
    const CZVAttrRows* rows = node->getAttributeRows();
    return rows && index >= 0 && std::size_t(index) < rows->size() ? rows->name(std::size_t(index)) : std::string();
}

bool isDiagramNode(IZVTreeNode* node) { return g_isDiagramNode && g_isDiagramNode(node); }

} // namespace

CZVReportWriter::CZVReportWriter() = default;
CZVReportWriter::~CZVReportWriter() = default;

CZVReportWriter* CZVReportWriter::Instance()
{
    if (g_installed) return g_installed;
    static CZVReportWriter* own = [] {
        ZVReportDefaults::install();
        return new CZVReportWriter;   // kept to the end of the process
    }();
    return own;
}

void CZVReportWriter::SetInstance(CZVReportWriter* writer) { g_installed = writer; }

void CZVReportWriter::SetDecisionStopTest(bool (*test)(IZVTreeNode*)) { g_isDiagramNode = test; }
bool CZVReportWriter::HasDecisionStopTest() { return g_isDiagramNode != nullptr; }

bool CZVReportWriter::useSink(enumZVOutpuWindow kind, bool show)
{
    m_sink = nullptr;
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) m_sink = env->GetOutputWindow(kind);
    if (!m_sink) m_sink = ZVOutputWindowRegistry::GetOutputWindow(kind);
    if (m_sink && show) ZVOutputWindowRegistry::ShowWindow(m_sink);
    return m_sink != nullptr;
}

void CZVReportWriter::ExpandPlaceholders(ZVReportPlaceholders& values, IZVTreeNode* node, std::string_view text)
{
    node = shownNode(node);
    if (!node || text.empty()) return;
    // Only the values the template names are computed: a report of a million rows asks for a few.
    auto fill = [&](std::string_view name, auto value) {
        if (mentions(text, name) && !values.has(name)) values.set(name, value());
    };
    fill("$elemtype", [&] { return node->getMetaClassName(); });
    fill("$elemname", [&] { return node->getName(); });
    if (IZVTreeNode* parent = node->getParent()) {
        fill("$parentname", [&] { return parent->getName(); });
        fill("$parenttype", [&] { return parent->getMetaClassName(); });
    }
    fill("$Time", [] { return qlGetCurrentTime(); });
    fill("$Date", [] { return qlGetCurrentDate(); });
    fill("$User", [] { return qlGetCurrentUser(); });
    fill("$mergeauto", [&] {
        return node->isAutoMergeable(m_ignoreGraphDiffs) ? ZV_DIFF(BaseAwareZeltaVineAutoYes)
                                                         : ZV_DIFF(BaseAwareZeltaVineAutoNo);
    });
}

void CZVReportWriter::ExpandFileNames(ZVReportPlaceholders& values, IZVTreeNode* node, bool leftSide)
{
    node = shownNode(node);
    if (!node || node->isLinkNode()) return;
    if (!node->isPairNode()) {
        const bool onAskedSide = (node->getSide() == 0) == leftSide;
        values.set("$filename", onAskedSide ? unitFileOf(singleElement(node)) : std::string());
        return;
    }
    const std::string left = unitFileOf(node->getLeftElement());
    const std::string right = unitFileOf(node->getRightElement());
    values.set("$filename", leftSide ? left : right);
    values.set("$filename1", left);
    values.set("$filename2", right);
}

void CZVReportWriter::WriteLine(const std::string& text, IZVTreeNode* node, std::uint32_t colour, bool newLineFirst,
                                ZVReportPlaceholders& values)
{
    if (!m_sink) return;
    if (newLineFirst) {
        m_sink->Append("\n", kBlack);
        ++m_lineCounter;
    }
    if (node && text.find('$') != std::string::npos) ExpandPlaceholders(values, node, text);
    if (m_printLineNumbers) m_sink->Append(std::to_string(m_lineCounter) + ": ", kBlack);
    m_sink->Append(values.expand(text), colour);
}

void CZVReportWriter::ExpandCounters(const std::string& text, IZVTreeNode* node, std::uint32_t colour)
{
    ZVReportPlaceholders values;
    values.set("$diffs", std::to_string(m_differences));
    values.set("$leftonly", std::to_string(m_leftOnly));
    values.set("$rightonly", std::to_string(m_rightOnly));
    WriteLine(text, node, colour, true, values);
}

void CZVReportWriter::writeRowLine(const std::string& text, IBrNode* row, std::uint32_t colour)
{
    ZVReportPlaceholders values;
    WriteLine(text, row ? row->getTreeNode() : nullptr, colour, true, values);
}

// -- the difference report

void CZVReportWriter::WriteDifferenceReport(IBrNode* row, bool ignoreGraphDiffs)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::DiffReport, true)) return;
    m_ignoreGraphDiffs = ignoreGraphDiffs;
    m_rightOnly = m_leftOnly = m_differences = m_lineCounter = 0;
    m_printLineNumbers = ZVSettings::GetPrintLineNumbers();
    row->expandRecursively(true);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (manager && manager->isBaseAware()) {
        ExpandCounters(ZV_DIFF(BaseAwareDiffReportHeader), node, ZVSettings::GetReportHeaderColor());
        ReportBaseAwareRow(row, std::string());
        ExpandCounters(ZV_DIFF(BaseAwareDiffReportFooter), node, ZVSettings::GetReportFooterColor());
    } else {
        ExpandCounters(ZV_DIFF(ReportHeader), node, ZVSettings::GetReportHeaderColor());
        ReportRow(row, std::string());
        ExpandCounters(ZV_DIFF(ReportFooter), node, ZVSettings::GetReportFooterColor());
    }
    m_printLineNumbers = false;
}

bool CZVReportWriter::ShouldReportRow(IBrNode* row)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node) return false;
    return ZVSettings::GetPrintNoDiffLines() || !node->isEqual(m_ignoreGraphDiffs);
}

bool CZVReportWriter::ShouldDescend(IBrNode* row)
{
    if (ZVSettings::GetPrintSubDiffs()) return true;
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || dynamic_cast<IBrSingle*>(row)) return false;
    // A one-sided graphic item is one-sided too: its line stands for what it shows.
    if (node->isGraphicItemNode() && !node->isPairNode()) return false;
    if (!dynamic_cast<IBrDouble*>(row)) return true;
    return !node->isEqual(m_ignoreGraphDiffs);
}

void CZVReportWriter::ReportRow(IBrNode* row, const std::string& prefix)
{
    IQLXZeltaVineProgressMeter::tickDiff(kTicksPerRow);
    IZVTreeNode* node = row->getTreeNode();
    bool descend = false;
    if (dynamic_cast<IBrSingle*>(row)) {
        if (ShouldReportRow(row)) {
            const bool right = node->getSide() == 1;
            ++(right ? m_rightOnly : m_leftOnly);
            writeRowLine(prefix + (right ? ZV_DIFF(RightOnlyPrefix) : ZV_DIFF(LeftOnlyPrefix)), row,
                         right ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor());
        }
        descend = ShouldDescend(row);
    } else if (dynamic_cast<IBrDouble*>(row)) {
        ReportDoubleRow(row, prefix);
        descend = ShouldDescend(row);
    } else if (auto* linkRow = dynamic_cast<IBrLinkNode*>(row)) {
        if (ShouldReportRow(row)) {
            auto* link = dynamic_cast<IZVLinkNode*>(node);
            ZVReportPlaceholders values;
            if (link) values.set("$elemtype", link->getReferenceName());
            std::string text;
            std::uint32_t colour;
            if (node->isEqual(false)) {
                text = ZV_DIFF(NoDiffPrefix);
                colour = ZVSettings::GetNoDiffColor();
            } else if (link && link->getSideFlag()) {
                ++m_rightOnly;
                text = ZV_DIFF(RightOnlyPrefix);
                colour = ZVSettings::GetRightOnlyColor();
            } else {
                ++m_leftOnly;
                text = ZV_DIFF(LeftOnlyPrefix);
                colour = ZVSettings::GetLeftOnlyColor();
            }
            WriteLine(prefix + text, node, colour, true, values);
        }
        (void)linkRow;
    } else if (dynamic_cast<IBrFolder*>(row)) {
        if (ShouldReportRow(row)) {
            if (row->isEqual())
                writeRowLine(prefix + ZV_DIFF(NoDiffPrefix), row, ZVSettings::GetNoDiffColor());
            else
                writeRowLine(prefix + ZV_DIFF(NestedDiffPrefix), row, ZVSettings::GetNestedDiffColor());
        }
        descend = ShouldDescend(row);
    } else if (node && node->isGraphicItemNode()) {
        // A graphic item: one line, never its children.
        if (ShouldReportRow(row)) ReportGraphicItemRow(row, prefix);
    } else {
        // Rows of classes that are not reported themselves.
        descend = ShouldDescend(row);
    }
    if (!descend) return;
    const std::string inner = prefix + ZV_DIFF(NestedElementPrefix);
    for (const auto& child : row->getChildren()) ReportRow(child.get(), inner);
}

void CZVReportWriter::ReportGraphicItemRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (!node->isPairNode()) {
        const bool right = node->getSide() == 1;
        ++(right ? m_rightOnly : m_leftOnly);
        writeRowLine(prefix + (right ? ZV_DIFF(RightOnlyPrefix) : ZV_DIFF(LeftOnlyPrefix)), row,
                     right ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor());
    } else if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix + ZV_DIFF(NoDiffPrefix), row, ZVSettings::GetNoDiffColor());
    } else {
        ++m_differences;
        writeRowLine(prefix + ZV_DIFF(DiffPrefix), row, ZVSettings::GetDiffColor());
    }
}

void CZVReportWriter::ReportDoubleRow(IBrNode* row, const std::string& prefix)
{
    if (!ShouldReportRow(row)) return;
    IZVTreeNode* node = row->getTreeNode();
    if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix + ZV_DIFF(NoDiffPrefix), row, ZVSettings::GetNoDiffColor());
        return;
    }
    ++m_differences;
    const std::uint32_t diffColour = ZVSettings::GetDiffColor();
    bool wroteAttribute = false;
    const std::vector<std::string> names = row->getAttributeNames();
    CZVAttrModifications& modifications = node->getModifications();
    if (!names.empty() && !modifications.empty()) {
        const std::string attributePrefix = prefix + ZV_DIFF(NestedElementPrefix);
        for (const auto& [index, record] : *modifications.records()) {
            if (index < 0 || std::size_t(index) >= names.size()) continue;
            if (!wroteAttribute) writeRowLine(prefix + ZV_DIFF(DiffPrefix), row, diffColour);
            wroteAttribute = true;
            writeRowLine(attributePrefix + names[std::size_t(index)], nullptr, diffColour);
        }
    }
    if (wroteAttribute) return;
    bool ownDifference = false;
    for (const auto& child : row->getChildren()) {
        if (dynamic_cast<IBrSingle*>(child.get())) ownDifference = true;
        if (dynamic_cast<IBrLinkNode*>(child.get()) && child->getTreeNode() && !child->getTreeNode()->isPairNode())
            ownDifference = true;
        if (ownDifference) break;
    }
    if (ownDifference) {
        writeRowLine(prefix + ZV_DIFF(DiffPrefix), row, diffColour);
    } else {
        // Only nested differences: not counted here.
        writeRowLine(prefix + ZV_DIFF(NestedDiffPrefix), row, ZVSettings::GetNestedDiffColor());
        --m_differences;
    }
}

void CZVReportWriter::ReportBaseAwareRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (!node) {
        // An unreported row class still leads to its children.
        for (const auto& child : row->getChildren()) ReportBaseAwareRow(child.get(), prefix);
        return;
    }
    if (!ZVSettings::GetPrintNoDiffLines() && node->isEqual(m_ignoreGraphDiffs)) return;
    IQLXZeltaVineProgressMeter::tickDiff(kTicksPerRow);
    if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix + ZV_DIFF(NoDiffPrefix), row, ZVSettings::GetNoDiffColor());
    } else {
        const SZVModification status = node->getStatus(m_ignoreGraphDiffs);
        const auto kind = status.kind;
        if (kind != enumZVDiffKind::None) {
            if (node->isPairNode()) ++m_differences;
            else ++(node->getSide() == 1 ? m_rightOnly : m_leftOnly);
        }
        std::uint32_t colour = ZVSettings::GetDiffColor();
        std::string text;
        switch (kind) {
        case enumZVDiffKind::None: text = ZV_DIFF(NestedDiffPrefix); colour = ZVSettings::GetNestedDiffColor(); break;
        case enumZVDiffKind::Added: text = ZV_DIFF(BaseAwareDiffElemAdded); break;
        case enumZVDiffKind::Deleted: text = ZV_DIFF(BaseAwareDiffElemDeleted); break;
        case enumZVDiffKind::Modified: text = ZV_DIFF(BaseAwareDiffElemChanged); break;
        case enumZVDiffKind::DeletedAndModified: text = ZV_DIFF(BaseAwareDiffElemDelAndChng); break;
        default: text = ZV_DIFF(BaseAwareDiffElemChngBoth); break;
        }
        if (kind == enumZVDiffKind::Added || kind == enumZVDiffKind::Deleted)
            colour = status.value == 1 ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor();
        ZVReportPlaceholders values;
        fillSideAndTriviality(values, status);
        WriteLine(prefix + text, node, colour, true, values);

        const std::string attributePrefix = prefix + ZV_DIFF(NestedElementPrefix);
        if (const auto* records = node->getModifications().records()) {
            for (const auto& [index, record] : *records) {
                std::string attributeText;
                switch (record.kind) {
                case enumZVDiffKind::Modified: attributeText = ZV_DIFF(BaseAwareDiffAttrChanged); break;
                case enumZVDiffKind::DeletedAndModified: attributeText = ZV_DIFF(BaseAwareDiffAttrDelAndChng); break;
                case enumZVDiffKind::ModifiedBothNoConflict:
                case enumZVDiffKind::Conflict:
                case enumZVDiffKind::ModifiedBothNoConflictMixed:
                    attributeText = ZV_DIFF(BaseAwareDiffAttrChngBoth);
                    break;
                default: continue;
                }
                ZVReportPlaceholders attributeValues;
                attributeValues.set("$itemname", attributeName(node, index));
                fillSideAndTriviality(attributeValues, record);
                WriteLine(attributePrefix + attributeText, node, ZVSettings::GetDiffColor(), true, attributeValues);
            }
        }
    }
    if (!ShouldDescend(row)) return;
    const std::string inner = prefix + ZV_DIFF(NestedElementPrefix);
    for (const auto& child : row->getChildren())
        if (dynamic_cast<IBrLinkNode*>(child.get())) ReportBaseAwareRow(child.get(), inner);
    for (const auto& child : row->getChildren())
        if (!dynamic_cast<IBrLinkNode*>(child.get())) ReportBaseAwareRow(child.get(), inner);
}

void CZVReportWriter::fillSideAndTriviality(ZVReportPlaceholders& values, const SZVModification& status)
{
    values.set("$side", status.value == 0 ? ZV_DIFF(BaseAwareDiffSideLeft) : ZV_DIFF(BaseAwareDiffSideRight));
    const bool conflict = status.kind == enumZVDiffKind::DeletedAndModified || status.kind == enumZVDiffKind::Conflict;
    values.set("$triviality", conflict ? ZV_DIFF(BaseAwareDiffTrivialNo) : ZV_DIFF(BaseAwareDiffTrivialYes));
}

// -- the merge-decision report

void CZVReportWriter::WriteMergeDecisionReport(IBrNode* row, bool ignoreGraphDiffs)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeReport, true)) return;
    m_printLineNumbers = ZVSettings::GetPrintLineNumbers();
    m_differences = m_leftOnly = m_rightOnly = m_lineCounter = 0;
    writeRowLine(ZV_LOG(RepHeader), row, ZVSettings::GetReportHeaderColor());
    WriteDecisionBody(row, ignoreGraphDiffs, false);
    writeRowLine(ZV_LOG(RepFooter), nullptr, ZVSettings::GetReportFooterColor());
    m_printLineNumbers = false;
}

void CZVReportWriter::WriteDecisionBody(IBrNode* row, bool ignoreGraphDiffs, bool onlyAutomatic)
{
    m_ignoreGraphDiffs = ignoreGraphDiffs;
    m_onlyAutomatic = onlyAutomatic;
    row->expandRecursively(true);
    std::vector<std::string> pending;
    ReportDecisionRow(row, pending, std::string());
}

void CZVReportWriter::fillDecision(ZVReportPlaceholders& values, IZVTreeNode* node, enumZVMergeSide decision)
{
    values.set("$side", decision == enumZVMergeSide::TakeLeft    ? ZV_LOG(RepSideLeft)
                        : decision == enumZVMergeSide::TakeRight ? ZV_LOG(RepSideRight)
                                                                 : std::string());
    bool automatic = node->isDecidedAutomatically();
    if (decision == enumZVMergeSide::MergedAutomatically) automatic = true;
    if (decision == enumZVMergeSide::MergedManually) automatic = false;
    values.set("$decided", automatic ? ZV_LOG(RepDecidedAuto) : ZV_LOG(RepDecidedMan));
}

void CZVReportWriter::ReportDecisionRow(IBrNode* row, std::vector<std::string>& pending, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (!node) {
        for (const auto& child : row->getChildren()) ReportDecisionRow(child.get(), pending, prefix);
        return;
    }
    const bool reported = node->refreshStatus(m_ignoreGraphDiffs).kind != enumZVDiffKind::None &&
                          (!m_onlyAutomatic || node->isDecidedAutomatically());
    if (reported) {
        for (const std::string& line : pending) {
            ZVReportPlaceholders none;
            WriteLine(line, nullptr, ZVSettings::GetNestedDiffColor(), true, none);
        }
        pending.clear();

        std::string text;
        std::uint32_t colour;
        enumZVMergeSide decision;
        if (!node->isResolved()) {
            text = ZV_LOG(RepElemUndecided);
            colour = ZVSettings::GetDiffColor();
            decision = node->getMergeDecision();
        } else if (!node->isPairNode()) {
            const bool right = node->getSide() == 1;
            text = node->isIncluded() ? ZV_LOG(RepElemIncluded) : ZV_LOG(RepElemExcluded);
            colour = right ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor();
            decision = right ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft;
        } else if (node->hasMixedDecisions()) {
            text = ZV_LOG(RepElemMerged);
            colour = ZVSettings::GetDiffColor();
            decision = node->isDecidedAutomatically() ? enumZVMergeSide::MergedAutomatically
                                                      : enumZVMergeSide::MergedManually;
        } else {
            decision = node->getMergeDecision();
            text = ZV_LOG(RepElemTakenFrom);
            colour = decision == enumZVMergeSide::TakeLeft ? ZVSettings::GetLeftOnlyColor()
                                                           : ZVSettings::GetRightOnlyColor();
        }
        ZVReportPlaceholders values;
        fillDecision(values, node, decision);
        WriteLine(prefix + text, node, colour, true, values);

        if (const auto* decisions = node->getAttributeDecisions()) {
            const std::string attributePrefix = prefix + ZV_DIFF(NestedElementPrefix);
            for (const auto& [index, attributeDecision] : *decisions) {
                const bool merged = attributeDecision == enumZVMergeSide::MergedAutomatically ||
                                    attributeDecision == enumZVMergeSide::MergedManually;
                const std::uint32_t attributeColour = merged ? ZVSettings::GetDiffColor()
                                                      : attributeDecision == enumZVMergeSide::TakeLeft
                                                          ? ZVSettings::GetLeftOnlyColor()
                                                          : ZVSettings::GetRightOnlyColor();
                ZVReportPlaceholders attributeValues;
                attributeValues.set("$itemname", attributeName(node, index));
                fillDecision(attributeValues, node, attributeDecision);
                WriteLine(attributePrefix + (merged ? ZV_LOG(RepItemMerged) : ZV_LOG(RepItemDecided)), node,
                          attributeColour, true, attributeValues);
            }
        }
    }
    if (isDiagramNode(node) || (!node->isPairNode() && !node->isResolved())) return;
    if (!reported) {
        ZVReportPlaceholders values;
        const std::string line = prefix + ZV_DIFF(NestedDiffPrefix);
        ExpandPlaceholders(values, node, line);
        pending.push_back(values.expand(line));
    }
    const std::string inner = prefix + ZV_DIFF(NestedElementPrefix);
    for (const auto& child : row->getChildren()) ReportDecisionRow(child.get(), pending, inner);
    if (!reported && !pending.empty()) pending.pop_back();
}

// -- the merge activity log

void CZVReportWriter::LogStartMerge(IBrNode* row, bool ignoreGraphDiffs, bool autoMerged)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    WriteLine(logTemplate(&ZVSettings::GetStartMerge, "StartMerge"), node, ZVSettings::GetNoDiffColor(), false,
              values);
    if (autoMerged) WriteDecisionBody(row, ignoreGraphDiffs, true);
}

void CZVReportWriter::LogInclusionDecision(IBrNode* row, bool include)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    const bool leftRow = dynamic_cast<IBrSingle*>(row) && node->getSide() == 0;
    ZVReportPlaceholders values;
    ExpandFileNames(values, node, leftRow);
    WriteLine(include ? ZV_LOG(IncludeInMerge) : ZV_LOG(ExcludeFromMerge), node,
              leftRow ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

void CZVReportWriter::LogTakeFromSide(IBrNode* row, bool fromLeft)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    ExpandFileNames(values, node, fromLeft);
    std::string text;
    bool leftColour = fromLeft;
    if (!node->isPairNode()) {
        const bool included = node->isIncluded();
        text = included ? ZV_LOG(IncludeInMerge) : ZV_LOG(ExcludeFromMerge);
        leftColour = included == fromLeft;
    } else {
        text = fromLeft ? ZV_LOG(LeftMerge) : ZV_LOG(RightMerge);
    }
    WriteLine(text, node, leftColour ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

void CZVReportWriter::LogAllItemsTakenFrom(IZVTreeNode* node, bool fromLeft)
{
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    ExpandFileNames(values, node, fromLeft);
    WriteLine(fromLeft ? ZV_LOG(AllLeftItemMerge) : ZV_LOG(AllRightItemMerge), node,
              fromLeft ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

namespace {
const char* takenWholeTemplate(bool fromLeft)
{
    return fromLeft ? "Taken whole from the left: $elemtype $elemname (the right side's changes in it are not merged)"
                    : "Taken whole from the right: $elemtype $elemname (the left side's changes in it are not merged)";
}
} // namespace

void CZVReportWriter::ReportTakenWhole(IZVTreeNode* node, bool fromLeft)
{
    if (!node || !useSink(enumZVOutpuWindow::MergeReport, false)) return;
    ZVReportPlaceholders values;
    WriteLine(takenWholeTemplate(fromLeft), node, ZVSettings::GetDiffColor(), true, values);
}

std::string CZVReportWriter::TakenWholeText(IZVTreeNode* node, bool fromLeft)
{
    if (!node) return {};
    const std::string text = takenWholeTemplate(fromLeft);
    ZVReportPlaceholders values;
    ExpandPlaceholders(values, node, text);
    return values.expand(text);
}

void CZVReportWriter::LogItemMerge(IZVTreeNode* node, const std::string& item)
{
    if (item.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    values.set("$itemname", item);
    WriteLine(ZV_LOG(ItemMerge), node, ZVSettings::GetDiffColor(), true, values);
}

void CZVReportWriter::LogItemTakenFrom(IZVTreeNode* node, const std::string& item, bool fromLeft)
{
    if (item.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    values.set("$itemname", item);
    ExpandFileNames(values, node, fromLeft);
    WriteLine(fromLeft ? ZV_LOG(LeftItemMerge) : ZV_LOG(RightItemMerge), node,
              fromLeft ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

void CZVReportWriter::LogGraphicalMerge(IBrNode* row, bool leftSide)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    ExpandFileNames(values, node, leftSide);
    WriteLine(logTemplate(&ZVSettings::GetGraphicalMerge, "GraphicalMerge"), node, ZVSettings::GetDiffColor(), true,
              values);
}

void CZVReportWriter::LogSaveMerge(IZVTreeNode* root, const std::string& file)
{
    if (file.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    values.set("$filename", file);
    WriteLine(logTemplate(&ZVSettings::GetSaveMerge, "SaveMerge"), root, ZVSettings::GetNoDiffColor(), true, values);
}

void CZVReportWriter::LogSaveFailed(IZVTreeNode* root, const std::string& file)
{
    if (!useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    const std::string text = file.empty() ? std::string(ZVStringTable::get(kNotSaved))
                                          : ZVStringTable::format(kNotSavedTo, {file});
    // No element placeholders: the path is written as it is.
    ZVReportPlaceholders none;
    WriteLine(text, nullptr, root ? ZVSettings::GetDiffColor() : kBlack, true, none);
}

void CZVReportWriter::LogMergeBack(IZVTreeNode* root)
{
    if (!root || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    WriteLine(logTemplate(&ZVSettings::GetMergeToQuillane, "MergeToQuillane"), root, ZVSettings::GetNoDiffColor(),
              true, values);
}
