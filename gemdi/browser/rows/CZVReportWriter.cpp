/*
 * Turns a comparison's rows into coloured text lines in an output window: a difference report, a
 * merge-decision report and a log of merge actions. Each public writing call first picks its
 * window with useSink, which fills m_sink, and then sends its lines through WriteLine. The two
 * reports also zero the shared counters and expand the rows before a recursive walk reads the
 * children. Templates come from the settings or their factory text, and a line's placeholders are
 * filled just before it is appended. The sink, counters, numbering flag and graphics flag are
 * members, so a report must finish before another begins on the same writer.
 */
#include "gemdi/browser/rows/CZVReportWriter.h"

#include <optional>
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

// A difference-report line's template and colour.
struct ZVReportLine {
    // The template as configured: its placeholders are still unexpanded and no nesting prefix has
    // been added.
    std::string text;
    std::uint32_t colour;
};

namespace {

// Not owned. While set, it takes precedence over the writer that Instance makes for itself.
CZVReportWriter* g_installed = nullptr;
// Null until SetDecisionStopTest installs a test. With no test no node counts as a diagram, so the
// decision walk goes on into diagram content.
bool (*g_isDiagramNode)(IZVTreeNode*) = nullptr;

constexpr std::uint32_t kBlack = 0;
// The amount handed to the progress meter for a row the two difference walks handle. The
// merge-decision walk does not tick.
constexpr std::uint32_t kTicksPerRow = 500;
// String table ids for a failed save: this one is used when there is no file name, the next takes
// the path as its single argument.
constexpr unsigned kNotSaved = 29901;
constexpr unsigned kNotSavedTo = 29902;

// The cached template, or its factory text where no setting gives one.
std::string tmpl(const std::string& cached, std::string_view section, std::string_view key)
{
    // An empty setting counts as no setting, so clearing a template brings the factory text back
    // and does not blank the line.
    return cached.empty() ? std::string(ZVReportDefaults::text(section, key)) : cached;
}

using TextSetting = const std::string& (*)();

// A difference-report template (section "DiffReport"): the setting, else its factory text.
std::string diffText(TextSetting setting, std::string_view key) { return tmpl(setting(), "DiffReport", key); }
// A merge-log or merge-report template (section "MergeLog"): the setting, else its factory text.
std::string logText(TextSetting setting, std::string_view key) { return tmpl(setting(), "MergeLog", key); }

ZVReportLine noDiffLine()
{
    return {diffText(&ZVSettings::GetNoDiffPrefix, "NoDiffPrefix"), ZVSettings::GetNoDiffColor()};
}
ZVReportLine diffLine() { return {diffText(&ZVSettings::GetDiffPrefix, "DiffPrefix"), ZVSettings::GetDiffColor()}; }
ZVReportLine nestedDiffLine()
{
    return {diffText(&ZVSettings::GetNestedDiffPrefix, "NestedDiffPrefix"), ZVSettings::GetNestedDiffColor()};
}
ZVReportLine oneSidedLine(bool right)
{
    if (right) return {diffText(&ZVSettings::GetRightOnlyPrefix, "RightOnlyPrefix"), ZVSettings::GetRightOnlyColor()};
    return {diffText(&ZVSettings::GetLeftOnlyPrefix, "LeftOnlyPrefix"), ZVSettings::GetLeftOnlyColor()};
}

// The prefix of the lines one level deeper.
std::string nestedPrefix(const std::string& prefix)
{
    // The result is the caller's prefix plus one more setting text, so depth shows as repetition:
    // with a setting of two dots, a row two levels below the root gets four dots.
    return prefix + diffText(&ZVSettings::GetNestedElementPrefix, "NestedElementPrefix");
}

const IProject* leftProject()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Null when no manager exists. logTemplate hands that null on to the setting's reader.
    return manager ? manager->getLeftProject() : nullptr;
}

// For the log templates that are read per project. The left project is the one asked, and an empty
// answer falls back to the factory text as elsewhere.
std::string logTemplate(std::string (*read)(const IProject*), std::string_view key)
{
    return tmpl(read(leftProject()), "MergeLog", key);
}

// A link with a target speaks of its target.
IZVTreeNode* shownNode(IZVTreeNode* node)
{
    // The cast of a null node gives null, so callers may pass null and test the result afterwards,
    // as ExpandPlaceholders and ExpandFileNames do.
    if (auto* link = dynamic_cast<IZVLinkNode*>(node))
        if (IZVTreeNode* target = link->getTargetNode()) return target;
    return node;
}

std::string unitFileOf(const IDObject* element)
{
    // A missing element and an element without a save unit both give an empty name.
    const IUnit* unit = element ? element->getSaveUnit() : nullptr;
    return unit ? unit->getFullFileName() : std::string();
}

const IDObject* singleElement(IZVTreeNode* node)
{
    // Meant for nodes that are not pairs: side 0 is the left one and any other value is read as
    // the right one.
    return node->getSide() == 0 ? node->getLeftElement() : node->getRightElement();
}

// A plain, case-sensitive substring test: "$Time" in a template is found, "$time" is not.
bool mentions(std::string_view text, std::string_view name) { return text.find(name) != std::string_view::npos; }

std::string attributeName(IZVTreeNode* node, std::int64_t index)
{
    const CZVAttrRows* rows = node->getAttributeRows();
    // Without attribute rows, or with an index outside them, the name is empty. With three rows,
    // index 2 is the last that gives a name.
    return rows && index >= 0 && std::size_t(index) < rows->size() ? rows->name(std::size_t(index)) : std::string();
}

bool isDiagramNode(IZVTreeNode* node) { return g_isDiagramNode && g_isDiagramNode(node); }

} // namespace

CZVReportWriter::CZVReportWriter() = default;
CZVReportWriter::~CZVReportWriter() = default;

CZVReportWriter* CZVReportWriter::Instance()
{
    // Tested on every call, so a writer installed later takes over even after the own one has been
    // made.
    if (g_installed) return g_installed;
    static CZVReportWriter* own = [] {
        // The factory texts are installed before the own writer exists, because its templates fall
        // back on them. This runs once, when the own writer is first needed, and not while an
        // installed writer answers instead.
        ZVReportDefaults::install();
        return new CZVReportWriter;   // kept to the end of the process
    }();
    return own;
}

// Ownership stays with the caller, who must keep the writer alive until it is replaced. Null
// returns Instance to the process's own writer.
void CZVReportWriter::SetInstance(CZVReportWriter* writer) { g_installed = writer; }

void CZVReportWriter::SetDecisionStopTest(bool (*test)(IZVTreeNode*)) { g_isDiagramNode = test; }
bool CZVReportWriter::HasDecisionStopTest() { return g_isDiagramNode != nullptr; }

bool CZVReportWriter::useSink(enumZVOutpuWindow kind, bool show)
{
    // Cleared first, so that a failed lookup leaves no window from an earlier report behind and
    // WriteLine then drops its text.
    m_sink = nullptr;
    // The environment's window is preferred, and the registry is asked only when there is no
    // environment or it has no window of this kind. Reports pass show as true to bring the window
    // up, while the activity log writes without showing it.
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) m_sink = env->GetOutputWindow(kind);
    if (!m_sink) m_sink = ZVOutputWindowRegistry::GetOutputWindow(kind);
    if (m_sink && show) ZVOutputWindowRegistry::ShowWindow(m_sink);
    return m_sink != nullptr;
}

void CZVReportWriter::ExpandPlaceholders(ZVReportPlaceholders& values, IZVTreeNode* node, std::string_view text)
{
    // From here on the target stands in for a link, so the name, the parent and the mergeable
    // state in the line are those of the target.
    node = shownNode(node);
    if (!node || text.empty()) return;
    // Only the values the template names are computed: a report of a million rows asks for a few.
    auto fill = [&](std::string_view name, auto value) {
        // A value the caller has already set is kept. ReportLinkRow depends on this: it sets
        // $elemtype to the reference's name, which would otherwise become the target's class name.
        if (mentions(text, name) && !values.has(name)) values.set(name, value());
    };
    fill("$elemtype", [&] { return node->getMetaClassName(); });
    fill("$elemname", [&] { return node->getName(); });
    // A node without a parent leaves both parent values unset.
    if (IZVTreeNode* parent = node->getParent()) {
        fill("$parentname", [&] { return parent->getName(); });
        fill("$parenttype", [&] { return parent->getMetaClassName(); });
    }
    fill("$Time", [] { return qlGetCurrentTime(); });
    fill("$Date", [] { return qlGetCurrentDate(); });
    fill("$User", [] { return qlGetCurrentUser(); });
    fill("$mergeauto", [&] {
        // Uses the graphics flag left by the last report or decision body, since the single log
        // calls do not set it.
        return node->isAutoMergeable(m_ignoreGraphDiffs)
                   ? diffText(&ZVSettings::GetBaseAwareZeltaVineAutoYes, "BaseAwareZeltaVineAutoYes")
                   : diffText(&ZVSettings::GetBaseAwareZeltaVineAutoNo, "BaseAwareZeltaVineAutoNo");
    });
}

void CZVReportWriter::ExpandFileNames(ZVReportPlaceholders& values, IZVTreeNode* node, bool leftSide)
{
    node = shownNode(node);
    // Only a link without a target is still a link at this point, and it gets no file names at
    // all.
    if (!node || node->isLinkNode()) return;
    if (!node->isPairNode()) {
        // True when the element lies on the side asked for. For a left-only node (side 0) and
        // leftSide false, the comparison is true == false, so the file name is empty: that side
        // has no such element.
        const bool onAskedSide = (node->getSide() == 0) == leftSide;
        values.set("$filename", onAskedSide ? unitFileOf(singleElement(node)) : std::string());
        return;
    }
    // A pair fills three names: $filename is the side asked for, $filename1 the left file and
    // $filename2 the right one. A one-sided node sets only $filename.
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
    // The break goes before the line, not after it, so the output does not end in an empty line.
    // The line number advances with the break: after a report zeroes the counter, its header moves
    // it from 0 to 1 and is numbered "1: ".
    if (newLineFirst) {
        m_sink->Append("\n", kBlack);
        ++m_lineCounter;
    }
    // Without a node no element values are computed, and only what the caller put into values can
    // be filled in. Text without a dollar sign skips the work altogether.
    if (node && text.find('$') != std::string::npos) ExpandPlaceholders(values, node, text);
    // Appended separately so that the number stays black whatever colour the line has.
    if (m_printLineNumbers) m_sink->Append(std::to_string(m_lineCounter) + ": ", kBlack);
    m_sink->Append(values.expand(text), colour);
}

void CZVReportWriter::ExpandCounters(const std::string& text, IZVTreeNode* node, std::uint32_t colour)
{
    ZVReportPlaceholders values;
    // The counters are read at the moment of the call. The header is written just after they are
    // zeroed and so shows zeros, while the footer, written after the walk, shows the totals.
    values.set("$diffs", std::to_string(m_differences));
    values.set("$leftonly", std::to_string(m_leftOnly));
    values.set("$rightonly", std::to_string(m_rightOnly));
    WriteLine(text, node, colour, true, values);
}

void CZVReportWriter::writeRowLine(const std::string& text, IBrNode* row, std::uint32_t colour)
{
    ZVReportPlaceholders values;
    // A null row is allowed and gives a line without element values, as for the attribute names
    // below a pair and the footer of the decision report.
    WriteLine(text, row ? row->getTreeNode() : nullptr, colour, true, values);
}

void CZVReportWriter::writeRowLine(const std::string& prefix, const ZVReportLine& line, IBrNode* row)
{
    // The nesting prefix becomes part of the text, so it takes the line's colour and its
    // placeholders are expanded too.
    writeRowLine(prefix + line.text, row, line.colour);
}

// -- the difference report

namespace {
// When on, no subtree is taken for equal, so equal ones are opened and walked like the rest.
bool g_walkEqualSubtrees = false;

// A subtree equal on every side, graphics included, has no decision line anywhere in it, nor a
// difference report's line unless that lists the rows without differences.
bool isEqualSubtree(IBrNode& row)
{
    if (g_walkEqualSubtrees) return false;
    IZVTreeNode* node = row.getTreeNode();
    // Graphics are counted whatever the report ignores, which makes this the strictest equality. A
    // row without a node is not equal, so it is opened and the walks can reach its children.
    return node && node->isEqual(false);
}
// The filter handed to expandRecursively: false keeps an equal row from being opened, which saves
// populating rows that would give no line.
bool opensUnlessEqual(IBrNode& row) { return !isEqualSubtree(row); }
} // namespace

void CZVReportWriter::SetWalkEqualSubtreesForTests(bool on) { g_walkEqualSubtrees = on; }

void CZVReportWriter::WriteDifferenceReport(IBrNode* row, bool ignoreGraphDiffs)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::DiffReport, true)) return;
    // Must be set before the walk, because ShouldReportRow, ShouldDescend and the line writers all
    // judge equality with it.
    m_ignoreGraphDiffs = ignoreGraphDiffs;
    m_rightOnly = m_leftOnly = m_differences = m_lineCounter = 0;
    m_printLineNumbers = ZVSettings::GetPrintLineNumbers();
    // The walks read getChildren and do not populate rows themselves, so everything they need is
    // expanded here first. When rows without differences are to be listed there is no filter,
    // since equal subtrees then have lines too.
    row->expandRecursively(true, ZVSettings::GetPrintNoDiffLines() ? nullptr : &opensUnlessEqual);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a manager the plain two-sided report is written.
    if (manager && manager->isBaseAware()) {
        ExpandCounters(diffText(&ZVSettings::GetBaseAwareDiffReportHeader, "BaseAwareDiffReportHeader"), node,
                       ZVSettings::GetReportHeaderColor());
        ReportBaseAwareRow(row, std::string());
        ExpandCounters(diffText(&ZVSettings::GetBaseAwareDiffReportFooter, "BaseAwareDiffReportFooter"), node,
                       ZVSettings::GetReportFooterColor());
    } else {
        ExpandCounters(diffText(&ZVSettings::GetReportHeader, "ReportHeader"), node,
                       ZVSettings::GetReportHeaderColor());
        ReportRow(row, std::string());
        ExpandCounters(diffText(&ZVSettings::GetReportFooter, "ReportFooter"), node,
                       ZVSettings::GetReportFooterColor());
    }
    // The log calls share WriteLine and do not touch this flag, so leaving it on would number
    // their lines as well.
    m_printLineNumbers = false;
}

bool CZVReportWriter::ShouldReportRow(IBrNode* row)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node) return false;
    // Equality follows the report's graphics flag: with graphics ignored, a row that differs only
    // in graphics is left out unless rows without differences are printed.
    return ZVSettings::GetPrintNoDiffLines() || !node->isEqual(m_ignoreGraphDiffs);
}

bool CZVReportWriter::ShouldDescend(IBrNode* row)
{
    // With this setting on, one-sided and equal rows are followed into their children too. The
    // tests below apply only when it is off.
    if (ZVSettings::GetPrintSubDiffs()) return true;
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || dynamic_cast<IBrSingle*>(row)) return false;
    // A one-sided graphic item is one-sided too: its line stands for what it shows.
    if (node->isGraphicItemNode() && !node->isPairNode()) return false;
    // Rows that are not pairs, such as folders, are opened whatever their state. A pair is opened
    // only when it differs.
    if (!dynamic_cast<IBrDouble*>(row)) return true;
    return !node->isEqual(m_ignoreGraphDiffs);
}

namespace {

// What a row is in the difference report. The row's class decides; a row of another class whose
// node is a graphic item is a graphic item. A row of none of these (the invisible rows) has no line
// of its own, and its children are reported as the settings say.
enum class ReportedRow { OneSided, Pair, Link, Folder, GraphicItem, NoLine };

ReportedRow reportedAs(IBrNode* row)
{
    if (dynamic_cast<IBrSingle*>(row)) return ReportedRow::OneSided;
    if (dynamic_cast<IBrDouble*>(row)) return ReportedRow::Pair;
    if (dynamic_cast<IBrLinkNode*>(row)) return ReportedRow::Link;
    if (dynamic_cast<IBrFolder*>(row)) return ReportedRow::Folder;
    IZVTreeNode* node = row->getTreeNode();
    if (node && node->isGraphicItemNode()) return ReportedRow::GraphicItem;
    return ReportedRow::NoLine;
}

// A link row and a graphic item row are one line each, never followed by their children.
bool endsDescent(ReportedRow kind) { return kind == ReportedRow::Link || kind == ReportedRow::GraphicItem; }

// A pair row has a difference of its own when one of its children is one-sided (an element or a
// reference present on one side only).
bool hasOneSidedChild(IBrNode* row)
{
    // Looks at direct children only. A one-sided element deeper down belongs to the pair row
    // directly above it, and this row then counts as a nested difference.
    for (const auto& child : row->getChildren()) {
        if (dynamic_cast<IBrSingle*>(child.get())) return true;
        IZVTreeNode* childNode = child->getTreeNode();
        if (dynamic_cast<IBrLinkNode*>(child.get()) && childNode && !childNode->isPairNode()) return true;
    }
    return false;
}

} // namespace

void CZVReportWriter::ReportRow(IBrNode* row, const std::string& prefix)
{
    IQLXZeltaVineProgressMeter::tickDiff(kTicksPerRow);
    const ReportedRow kind = reportedAs(row);
    // Having no line does not end the walk: the children of an unlisted row are still visited if
    // ShouldDescend allows it.
    if (kind != ReportedRow::NoLine && ShouldReportRow(row)) {
        switch (kind) {
        case ReportedRow::OneSided: ReportOneSidedLine(row, prefix); break;
        case ReportedRow::Pair: ReportDoubleRow(row, prefix); break;
        case ReportedRow::Link: ReportLinkRow(row, prefix); break;
        case ReportedRow::Folder: ReportFolderRow(row, prefix); break;
        case ReportedRow::GraphicItem: ReportGraphicItemRow(row, prefix); break;
        // Not reached, since the test above excludes it. It is here so that the switch names each
        // value of the enum.
        case ReportedRow::NoLine: break;
        }
    }
    if (endsDescent(kind) || !ShouldDescend(row)) return;
    // The prefix deepens even when this row wrote no line, so indentation follows the depth of the
    // row tree and not the number of printed ancestors.
    const std::string inner = nestedPrefix(prefix);
    for (const auto& child : row->getChildren()) ReportRow(child.get(), inner);
}

void CZVReportWriter::ReportOneSidedLine(IBrNode* row, const std::string& prefix)
{
    const bool right = row->getTreeNode()->getSide() == 1;
    // These totals reach the footer as $leftonly and $rightonly. A one-sided row does not add to
    // $diffs.
    ++(right ? m_rightOnly : m_leftOnly);
    writeRowLine(prefix, oneSidedLine(right), row);
}

void CZVReportWriter::ReportLinkRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    auto* link = dynamic_cast<IZVLinkNode*>(node);
    ZVReportPlaceholders values;
    // Set before WriteLine so that it wins over the target's class name. The line then gives the
    // reference as the type and the target as the name.
    if (link) values.set("$elemtype", link->getReferenceName());
    const bool equal = node->isEqual(false);
    const bool right = link && link->getSideFlag();
    // A differing reference exists on one side, so it adds to a one-sided total and not to $diffs.
    // A node that is not a link counts as left.
    if (!equal) ++(right ? m_rightOnly : m_leftOnly);
    const ZVReportLine line = equal ? noDiffLine() : oneSidedLine(right);
    WriteLine(prefix + line.text, node, line.colour, true, values);
}

void CZVReportWriter::ReportFolderRow(IBrNode* row, const std::string& prefix)
{
    // A folder adds to no total, because the differences below it are counted by their own rows.
    // Equality is asked of the row here, not of its node.
    writeRowLine(prefix, row->isEqual() ? noDiffLine() : nestedDiffLine(), row);
}

void CZVReportWriter::ReportGraphicItemRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    // A one-sided graphic item shares the line and the totals of other one-sided rows. Only a
    // differing pair adds to $diffs.
    if (!node->isPairNode()) {
        ReportOneSidedLine(row, prefix);
    } else if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix, noDiffLine(), row);
    } else {
        ++m_differences;
        writeRowLine(prefix, diffLine(), row);
    }
}

// A pair row: no-difference; a difference with its changed attributes listed below it; a
// difference of its own through a one-sided child; or only differences nested deeper, which
// its children count.
void CZVReportWriter::ReportDoubleRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix, noDiffLine(), row);
        return;
    }
    // Attributes are examined before the children: one changed attribute is enough to make this a
    // difference of its own.
    const std::vector<std::string> changed = changedAttributeNames(row);
    if (changed.empty() && !hasOneSidedChild(row)) {
        writeRowLine(prefix, nestedDiffLine(), row);
        return;
    }
    // Counted once per element, however many attributes changed. A pair with three changed
    // attributes writes four lines and adds one to $diffs.
    ++m_differences;
    const ZVReportLine line = diffLine();
    writeRowLine(prefix, line, row);
    const std::string attributePrefix = nestedPrefix(prefix);
    // The name is the whole text, so no row is passed and no element values are computed for it.
    for (const std::string& name : changed) writeRowLine(attributePrefix + name, nullptr, line.colour);
}

std::vector<std::string> CZVReportWriter::changedAttributeNames(IBrNode* row)
{
    std::vector<std::string> changed;
    const std::vector<std::string> names = row->getAttributeNames();
    CZVAttrModifications& modifications = row->getTreeNode()->getModifications();
    // The emptiness test has to stay ahead of the loop, which dereferences records() without a
    // null check of its own.
    if (names.empty() || modifications.empty()) return changed;
    for (const auto& [index, record] : *modifications.records()) {
        (void)record;
        // Records are keyed by the attribute's position in names. A key outside the list is passed
        // over: with four names, key 4 gives no line.
        if (index >= 0 && std::size_t(index) < names.size()) changed.push_back(names[std::size_t(index)]);
    }
    return changed;
}

void CZVReportWriter::ReportBaseAwareRow(IBrNode* row, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (!node) {
        // An unreported row class still leads to its children.
        for (const auto& child : row->getChildren()) ReportBaseAwareRow(child.get(), prefix);
        return;
    }
    // Returning here drops the whole subtree and not just the line, which is why it comes before
    // the tick and the children.
    if (!ZVSettings::GetPrintNoDiffLines() && node->isEqual(m_ignoreGraphDiffs)) return;
    IQLXZeltaVineProgressMeter::tickDiff(kTicksPerRow);
    if (node->isEqual(m_ignoreGraphDiffs)) {
        writeRowLine(prefix, noDiffLine(), row);
    } else {
        ReportBaseAwareElementLine(node, prefix);
        ReportBaseAwareAttributeLines(node, nestedPrefix(prefix));
    }
    if (!ShouldDescend(row)) return;
    // The references first, then the owned elements.
    const std::string inner = nestedPrefix(prefix);
    // Two passes over the same children: the first takes the link rows, the second all others,
    // each in row order.
    for (const auto& child : row->getChildren())
        if (dynamic_cast<IBrLinkNode*>(child.get())) ReportBaseAwareRow(child.get(), inner);
    for (const auto& child : row->getChildren())
        if (!dynamic_cast<IBrLinkNode*>(child.get())) ReportBaseAwareRow(child.get(), inner);
}

namespace {

// The base-aware element line's template for a difference kind; None is a nested difference.
std::string baseAwareElementText(enumZVDiffKind kind)
{
    switch (kind) {
    case enumZVDiffKind::None: return diffText(&ZVSettings::GetNestedDiffPrefix, "NestedDiffPrefix");
    case enumZVDiffKind::Added: return diffText(&ZVSettings::GetBaseAwareDiffElemAdded, "BaseAwareDiffElemAdded");
    case enumZVDiffKind::Deleted:
        return diffText(&ZVSettings::GetBaseAwareDiffElemDeleted, "BaseAwareDiffElemDeleted");
    case enumZVDiffKind::Modified:
        return diffText(&ZVSettings::GetBaseAwareDiffElemChanged, "BaseAwareDiffElemChanged");
    case enumZVDiffKind::DeletedAndModified:
        return diffText(&ZVSettings::GetBaseAwareDiffElemDelAndChng, "BaseAwareDiffElemDelAndChng");
    // Takes the kinds not named above, which include a conflict and the kinds for changes made on
    // both sides.
    default: return diffText(&ZVSettings::GetBaseAwareDiffElemChngBoth, "BaseAwareDiffElemChngBoth");
    }
}

// The base-aware attribute line's template for a difference kind; none for kinds not reported.
std::optional<std::string> baseAwareAttributeText(enumZVDiffKind kind)
{
    // The empty optional tells the caller to write no line for the record, as happens for added
    // and deleted. It is kept apart from a template, which is always a text.
    switch (kind) {
    case enumZVDiffKind::Modified:
        return diffText(&ZVSettings::GetBaseAwareDiffAttrChanged, "BaseAwareDiffAttrChanged");
    case enumZVDiffKind::DeletedAndModified:
        return diffText(&ZVSettings::GetBaseAwareDiffAttrDelAndChng, "BaseAwareDiffAttrDelAndChng");
    case enumZVDiffKind::ModifiedBothNoConflict:
    case enumZVDiffKind::Conflict:
    case enumZVDiffKind::ModifiedBothNoConflictMixed:
        return diffText(&ZVSettings::GetBaseAwareDiffAttrChngBoth, "BaseAwareDiffAttrChngBoth");
    default: return std::nullopt;
    }
}

} // namespace

void CZVReportWriter::ReportBaseAwareElementLine(IZVTreeNode* node, const std::string& prefix)
{
    const SZVModification status = node->getStatus(m_ignoreGraphDiffs);
    const enumZVDiffKind kind = status.kind;
    // None means that only something below differs, and that is counted by its own line. Otherwise
    // a pair adds to $diffs and a one-sided node to the total of its side.
    if (kind != enumZVDiffKind::None) {
        if (node->isPairNode()) ++m_differences;
        else ++(node->getSide() == 1 ? m_rightOnly : m_leftOnly);
    }
    std::uint32_t colour = ZVSettings::GetDiffColor();
    if (kind == enumZVDiffKind::None) colour = ZVSettings::GetNestedDiffColor();
    // For an added or deleted element the colour follows the side held in the status, where 1 is
    // the right, and not the side of the node.
    if (kind == enumZVDiffKind::Added || kind == enumZVDiffKind::Deleted)
        colour = status.value == 1 ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor();
    ZVReportPlaceholders values;
    fillSideAndTriviality(values, status);
    WriteLine(prefix + baseAwareElementText(kind), node, colour, true, values);
}

void CZVReportWriter::ReportBaseAwareAttributeLines(IZVTreeNode* node, const std::string& attributePrefix)
{
    const auto* records = node->getModifications().records();
    if (!records) return;
    for (const auto& [index, record] : *records) {
        const std::optional<std::string> text = baseAwareAttributeText(record.kind);
        if (!text) continue;
        ZVReportPlaceholders values;
        // Only $itemname and the side texts are specific to the attribute. The element's own
        // values are filled in by WriteLine from the node.
        values.set("$itemname", attributeName(node, index));
        fillSideAndTriviality(values, record);
        WriteLine(attributePrefix + *text, node, ZVSettings::GetDiffColor(), true, values);
    }
}

void CZVReportWriter::fillSideAndTriviality(ZVReportPlaceholders& values, const SZVModification& status)
{
    // Value 0 reads as left and any other as right.
    values.set("$side", status.value == 0 ? diffText(&ZVSettings::GetBaseAwareDiffSideLeft, "BaseAwareDiffSideLeft")
                                          : diffText(&ZVSettings::GetBaseAwareDiffSideRight, "BaseAwareDiffSideRight"));
    // Only these two kinds count as not trivial. A change on both sides without a conflict still
    // gets the trivial text, while a Conflict with value 0 gives the left side and the not trivial
    // text.
    const bool conflict = status.kind == enumZVDiffKind::DeletedAndModified || status.kind == enumZVDiffKind::Conflict;
    values.set("$triviality", conflict
                                  ? diffText(&ZVSettings::GetBaseAwareDiffTrivialNo, "BaseAwareDiffTrivialNo")
                                  : diffText(&ZVSettings::GetBaseAwareDiffTrivialYes, "BaseAwareDiffTrivialYes"));
}

// -- the merge-decision report

void CZVReportWriter::WriteMergeDecisionReport(IBrNode* row, bool ignoreGraphDiffs)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeReport, true)) return;
    m_printLineNumbers = ZVSettings::GetPrintLineNumbers();
    m_differences = m_leftOnly = m_rightOnly = m_lineCounter = 0;
    // Goes through writeRowLine and not ExpandCounters, so the difference totals are not offered
    // to this header or to the footer.
    writeRowLine(logText(&ZVSettings::GetRepHeader, "RepHeader"), row, ZVSettings::GetReportHeaderColor());
    WriteDecisionBody(row, ignoreGraphDiffs, false);
    writeRowLine(logText(&ZVSettings::GetRepFooter, "RepFooter"), nullptr, ZVSettings::GetReportFooterColor());
    m_printLineNumbers = false;
}

// Shared by the decision report and the log of an automatic merge. It writes to whatever window
// useSink chose, so the caller must have chosen one, and the row must not be null.
void CZVReportWriter::WriteDecisionBody(IBrNode* row, bool ignoreGraphDiffs, bool onlyAutomatic)
{
    m_ignoreGraphDiffs = ignoreGraphDiffs;
    m_onlyAutomatic = onlyAutomatic;
    // Equal subtrees can stay closed here whatever the settings say, since ReportDecisionRow turns
    // back at them as well.
    row->expandRecursively(true, &opensUnlessEqual);
    std::vector<std::string> pending;
    ReportDecisionRow(row, pending, std::string());
}

void CZVReportWriter::fillDecision(ZVReportPlaceholders& values, IZVTreeNode* node, enumZVMergeSide decision)
{
    // Decisions other than the two take-a-side ones have no single side, so $side is set to an
    // empty text.
    values.set("$side", decision == enumZVMergeSide::TakeLeft    ? logText(&ZVSettings::GetRepSideLeft, "RepSideLeft")
                        : decision == enumZVMergeSide::TakeRight ? logText(&ZVSettings::GetRepSideRight, "RepSideRight")
                                                                 : std::string());
    bool automatic = node->isDecidedAutomatically();
    // An explicit merged decision overrides the node's own flag. An attribute merged by hand in a
    // node that was decided automatically is therefore reported as manual.
    if (decision == enumZVMergeSide::MergedAutomatically) automatic = true;
    if (decision == enumZVMergeSide::MergedManually) automatic = false;
    values.set("$decided", automatic ? logText(&ZVSettings::GetRepDecidedAuto, "RepDecidedAuto")
                                     : logText(&ZVSettings::GetRepDecidedMan, "RepDecidedMan"));
}

// A node's line is reported when it differs (and, for the automatic merge's log, was decided
// automatically). The nested-difference lines of the unreported nodes above it wait in pending and
// are written just before the first reported line below them; a subtree with none drops its own.
void CZVReportWriter::ReportDecisionRow(IBrNode* row, std::vector<std::string>& pending, const std::string& prefix)
{
    IZVTreeNode* node = row->getTreeNode();
    if (!node) {
        // A row without a node adds neither a line nor depth. Its children share the pending list
        // of the rows above.
        for (const auto& child : row->getChildren()) ReportDecisionRow(child.get(), pending, prefix);
        return;
    }
    if (isEqualSubtree(*row)) return;
    // The status is refreshed, not just read, before it decides whether the node gets a line.
    const bool reported = node->refreshStatus(m_ignoreGraphDiffs).kind != enumZVDiffKind::None &&
                          (!m_onlyAutomatic || node->isDecidedAutomatically());
    if (reported) {
        // The waiting ancestor lines must go out before this node's line, or the nesting would
        // read in the wrong order.
        WritePendingLines(pending);
        ReportDecisionLine(node, prefix);
        ReportAttributeDecisionLines(node, nestedPrefix(prefix));
    }
    // A diagram's decision covers its content; an undecided one-sided element ends the descent too.
    if (isDiagramNode(node) || (!node->isPairNode() && !node->isResolved())) return;
    // Expanded now because the list holds only text: when the line is written, this node is no
    // longer at hand.
    if (!reported) {
        ZVReportPlaceholders values;
        const std::string line = prefix + diffText(&ZVSettings::GetNestedDiffPrefix, "NestedDiffPrefix");
        ExpandPlaceholders(values, node, line);
        pending.push_back(values.expand(line));
    }
    const std::string inner = nestedPrefix(prefix);
    for (const auto& child : row->getChildren()) ReportDecisionRow(child.get(), pending, inner);
    // If nothing below was reported, the last entry is this node's own line, as each descendant
    // removed its own. If something was, the list was cleared. For A above B above C with C
    // reported, A and B are written before C, and neither finds anything to remove on the way
    // back.
    if (!reported && !pending.empty()) pending.pop_back();
}

void CZVReportWriter::WritePendingLines(std::vector<std::string>& pending)
{
    for (const std::string& line : pending) {
        ZVReportPlaceholders none;
        // The node is null because the text was expanded when it was queued.
        WriteLine(line, nullptr, ZVSettings::GetNestedDiffColor(), true, none);
    }
    // Clearing ensures that an ancestor's line is written once, however many reported nodes follow
    // below it, and tells the waiting callers that their entry is gone.
    pending.clear();
}

// The element's line: undecided; a one-sided element included or excluded; a pair merged from
// both sides; or a pair taken from one side.
void CZVReportWriter::ReportDecisionLine(IZVTreeNode* node, const std::string& prefix)
{
    std::string text;
    std::uint32_t colour;
    enumZVMergeSide decision;
    // Tested first, so the branches below can rely on a decision having been made.
    if (!node->isResolved()) {
        text = logText(&ZVSettings::GetRepElemUndecided, "RepElemUndecided");
        colour = ZVSettings::GetDiffColor();
        decision = node->getMergeDecision();
    } else if (!node->isPairNode()) {
        const bool right = node->getSide() == 1;
        text = node->isIncluded() ? logText(&ZVSettings::GetRepElemIncluded, "RepElemIncluded")
                                  : logText(&ZVSettings::GetRepElemExcluded, "RepElemExcluded");
        colour = right ? ZVSettings::GetRightOnlyColor() : ZVSettings::GetLeftOnlyColor();
        // The side named is the one the element lives on, whether it was included or excluded. An
        // excluded right element still reads as right and takes the right colour.
        decision = right ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft;
    } else if (node->hasMixedDecisions()) {
        text = logText(&ZVSettings::GetRepElemMerged, "RepElemMerged");
        colour = ZVSettings::GetDiffColor();
        // A mixed pair comes from both sides, so its decision is replaced by one that leaves $side
        // empty and only tells automatic from manual.
        decision = node->isDecidedAutomatically() ? enumZVMergeSide::MergedAutomatically
                                                  : enumZVMergeSide::MergedManually;
    } else {
        decision = node->getMergeDecision();
        text = logText(&ZVSettings::GetRepElemTakenFrom, "RepElemTakenFrom");
        // Any decision other than TakeLeft takes the right colour.
        colour = decision == enumZVMergeSide::TakeLeft ? ZVSettings::GetLeftOnlyColor()
                                                       : ZVSettings::GetRightOnlyColor();
    }
    ZVReportPlaceholders values;
    fillDecision(values, node, decision);
    WriteLine(prefix + text, node, colour, true, values);
}

void CZVReportWriter::ReportAttributeDecisionLines(IZVTreeNode* node, const std::string& attributePrefix)
{
    const auto* decisions = node->getAttributeDecisions();
    if (!decisions) return;
    for (const auto& [index, decision] : *decisions) {
        // A merged attribute takes text from both sides and gets its own template and the
        // difference colour. One taken from a side gets that side's colour.
        const bool merged =
            decision == enumZVMergeSide::MergedAutomatically || decision == enumZVMergeSide::MergedManually;
        std::uint32_t colour = ZVSettings::GetDiffColor();
        if (!merged)
            colour = decision == enumZVMergeSide::TakeLeft ? ZVSettings::GetLeftOnlyColor()
                                                           : ZVSettings::GetRightOnlyColor();
        const std::string text = merged ? logText(&ZVSettings::GetRepItemMerged, "RepItemMerged")
                                        : logText(&ZVSettings::GetRepItemDecided, "RepItemDecided");
        ZVReportPlaceholders values;
        values.set("$itemname", attributeName(node, index));
        fillDecision(values, node, decision);
        WriteLine(attributePrefix + text, node, colour, true, values);
    }
}

// -- the merge activity log

void CZVReportWriter::LogStartMerge(IBrNode* row, bool ignoreGraphDiffs, bool autoMerged)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    // The only line written without a break in front, as it opens the log. Later entries each
    // begin with their own break.
    WriteLine(logTemplate(&ZVSettings::GetStartMerge, "StartMerge"), node, ZVSettings::GetNoDiffColor(), false,
              values);
    // Lists only what was decided automatically. The lines go to the activity log, because m_sink
    // still holds the window chosen above.
    if (autoMerged) WriteDecisionBody(row, ignoreGraphDiffs, true);
}

void CZVReportWriter::LogInclusionDecision(IBrNode* row, bool include)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    // Left only for a one-sided row on side 0. Any other row, a pair included, is logged with the
    // right side's file and colour.
    const bool leftRow = dynamic_cast<IBrSingle*>(row) && node->getSide() == 0;
    ZVReportPlaceholders values;
    ExpandFileNames(values, node, leftRow);
    WriteLine(include ? logText(&ZVSettings::GetIncludeInMerge, "IncludeInMerge")
                      : logText(&ZVSettings::GetExcludeFromMerge, "ExcludeFromMerge"),
              node, leftRow ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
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
        // Reads the state of the node, so the decision has to be applied before it is logged.
        const bool included = node->isIncluded();
        text = included ? logText(&ZVSettings::GetIncludeInMerge, "IncludeInMerge")
                        : logText(&ZVSettings::GetExcludeFromMerge, "ExcludeFromMerge");
        // Works out the element's own side for the colour. Taking the left while the element ends
        // up excluded means it exists only on the right: false == true gives false, so the right
        // colour is used.
        leftColour = included == fromLeft;
    } else {
        text = fromLeft ? logText(&ZVSettings::GetLeftMerge, "LeftMerge")
                        : logText(&ZVSettings::GetRightMerge, "RightMerge");
    }
    WriteLine(text, node, leftColour ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

void CZVReportWriter::LogAllItemsTakenFrom(IZVTreeNode* node, bool fromLeft)
{
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    // The file is that of the side taken from, and it is empty when a one-sided node has no
    // element there.
    ExpandFileNames(values, node, fromLeft);
    WriteLine(fromLeft ? logText(&ZVSettings::GetAllLeftItemMerge, "AllLeftItemMerge")
                       : logText(&ZVSettings::GetAllRightItemMerge, "AllRightItemMerge"),
              node, fromLeft ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

namespace {
// A fixed text without a setting. It is shared so that the report line and TakenWholeText word the
// same event alike.
const char* takenWholeTemplate(bool fromLeft)
{
    return fromLeft ? "Taken whole from the left: $elemtype $elemname (the right side's changes in it are not merged)"
                    : "Taken whole from the right: $elemtype $elemname (the left side's changes in it are not merged)";
}
} // namespace

void CZVReportWriter::ReportTakenWhole(IZVTreeNode* node, bool fromLeft)
{
    // This goes to the merge report's window and not to the activity log. The counters are left
    // alone, so it can add a line to a report already there.
    if (!node || !useSink(enumZVOutpuWindow::MergeReport, false)) return;
    ZVReportPlaceholders values;
    WriteLine(takenWholeTemplate(fromLeft), node, ZVSettings::GetDiffColor(), true, values);
}

// Builds the sentence without choosing a window or writing anything, so m_sink and the line
// counter stay as they are.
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
    // An item without a name gives no entry. The node is not tested: when it is null, the line
    // carries the item's name alone.
    if (item.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    values.set("$itemname", item);
    WriteLine(logText(&ZVSettings::GetItemMerge, "ItemMerge"), node, ZVSettings::GetDiffColor(), true, values);
}

void CZVReportWriter::LogItemTakenFrom(IZVTreeNode* node, const std::string& item, bool fromLeft)
{
    if (item.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    values.set("$itemname", item);
    // Accepts a null node, in which case no file name is set.
    ExpandFileNames(values, node, fromLeft);
    WriteLine(fromLeft ? logText(&ZVSettings::GetLeftItemMerge, "LeftItemMerge")
                       : logText(&ZVSettings::GetRightItemMerge, "RightItemMerge"),
              node, fromLeft ? ZVSettings::GetLeftOnlyColor() : ZVSettings::GetRightOnlyColor(), true, values);
}

void CZVReportWriter::LogGraphicalMerge(IBrNode* row, bool leftSide)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    // Names the unit file on the chosen side, or of the target when the row is a link.
    ExpandFileNames(values, node, leftSide);
    WriteLine(logTemplate(&ZVSettings::GetGraphicalMerge, "GraphicalMerge"), node, ZVSettings::GetDiffColor(), true,
              values);
}

void CZVReportWriter::LogSaveMerge(IZVTreeNode* root, const std::string& file)
{
    if (file.empty() || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    // The file actually saved to, given by the caller, and not the unit file of the root element.
    values.set("$filename", file);
    WriteLine(logTemplate(&ZVSettings::GetSaveMerge, "SaveMerge"), root, ZVSettings::GetNoDiffColor(), true, values);
}

void CZVReportWriter::LogSaveFailed(IZVTreeNode* root, const std::string& file)
{
    // Unlike LogSaveMerge, an empty file name still gives an entry, worded without a path, so that
    // a failed save does not go unlogged.
    if (!useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    const std::string text = file.empty() ? std::string(ZVStringTable::get(kNotSaved))
                                          : ZVStringTable::format(kNotSavedTo, {file});
    // No element placeholders: the path is written as it is.
    ZVReportPlaceholders none;
    // The root serves only to pick the colour: the difference colour when there is one, black
    // otherwise.
    WriteLine(text, nullptr, root ? ZVSettings::GetDiffColor() : kBlack, true, none);
}

void CZVReportWriter::LogMergeBack(IZVTreeNode* root)
{
    if (!root || !useSink(enumZVOutpuWindow::MergeActivityLog, false)) return;
    ZVReportPlaceholders values;
    WriteLine(logTemplate(&ZVSettings::GetMergeToQuillane, "MergeToQuillane"), root, ZVSettings::GetNoDiffColor(),
              true, values);
}
