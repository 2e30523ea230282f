/*
 * Renders a comparison tree as indented text in pre-order: a node's line, its attribute rows, then
 * its children. The function dump makes one Dumper, whose node method recurses and appends to a
 * single string that take hands over at the end. Row values come from the row set on a two-sided
 * node and from the node's own list on a one-sided one. The helpers that put a status, a decision
 * or a class name into words need no Dumper.
 */
#include "gemdi/engine/tree/ZVTreeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "gemdi/engine/compare/CZVAttrModifications.h"
#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/compare/SZVModification.h"

namespace {

// Counted on the raw value before escaping, so the quoted text can come out longer than this.
constexpr std::size_t kMaxValue = 60;

const char* kindText(enumZVDiffKind kind)
{
    switch (kind) {
    case enumZVDiffKind::None: return "None";
    case enumZVDiffKind::Added: return "Added";
    case enumZVDiffKind::Deleted: return "Deleted";
    case enumZVDiffKind::Modified: return "Modified";
    case enumZVDiffKind::ModifiedBothNoConflict: return "ModifiedBothNoConflict";
    case enumZVDiffKind::DeletedAndModified: return "DeletedAndModified";
    case enumZVDiffKind::Conflict: return "Conflict";
    case enumZVDiffKind::ModifiedBothNoConflictMixed: return "ModifiedBothNoConflictMixed";
    }
    // Reached for a number outside the listed kinds, so that an odd value still prints as
    // something.
    return "?";
}

// The kinds for which statusText reads status.value as a side; the others print without one.
bool kindHasSide(enumZVDiffKind kind)
{
    return kind == enumZVDiffKind::Added || kind == enumZVDiffKind::Deleted || kind == enumZVDiffKind::Modified ||
           kind == enumZVDiffKind::DeletedAndModified;
}

// Quoted, with line ends and quotes escaped and long values cut.
void appendQuoted(std::string& out, std::string_view value)
{
    out += '"';
    // A value of 75 characters gives its first 60 and then three dots; one of exactly 60 is
    // written whole.
    const std::size_t n = value.size() < kMaxValue ? value.size() : kMaxValue;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = value[i];
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') { out += '\\'; out += c; }
        else out += c;
    }
    if (n < value.size()) out += "...";
    out += '"';
}

// Keeps an absent value apart from an empty one: a null list or an index past its end gives
// nullopt, while an empty string is still a value. The view points into the list, which must
// outlive it.
std::optional<std::string_view> valueAt(const std::vector<std::string>* values, std::size_t index)
{
    if (!values || index >= values->size()) return std::nullopt;
    return (*values)[index];
}

class Dumper {
public:
    explicit Dumper(const ZVTreeDump::Options& options) : m_options(options) {}

    void node(IZVTreeNode* node, int depth)
    {
        indent(depth);
        m_out += ZVTreeDump::nodeClassName(*node);
        m_out += ' ';
        appendQuoted(m_out, node->getLabel());
        m_out += " status=";
        m_out += ZVTreeDump::statusText(node->getStatus(m_options.ignoreGraphics));
        m_out += " combined=";
        m_out += ZVTreeDump::statusText(node->getCombinedStatus(m_options.ignoreGraphics));
        m_out += " decision=";
        m_out += ZVTreeDump::decisionText(node->getMergeDecision());
        if (node->isDecidedAutomatically()) m_out += " auto";
        if (node->isResolved()) m_out += " resolved";
        if (node->isIncluded()) m_out += " included";
        if (node->hasMixedDecisions()) m_out += " mixed";
        m_out += '\n';
        // A link node ends with its own line: neither rows nor children are asked of it.
        if (node->isLinkNode()) return;
        rows(node, depth + 1);
        IZVChildrenIterator it(node, m_options.links ? IZVChildrenIterator::ChildrenAndLinks
                                                     : IZVChildrenIterator::ChildrenOnly);
        // The call goes through this because the parameter hides the method of the same name.
        for (IZVTreeNode* child = it.first(); child; child = it.next()) this->node(child, depth + 1);
    }

    // Moves the text out, so it is to be called once, after the walk.
    std::string take() { return std::move(m_out); }

private:
    void indent(int depth) { m_out.append(std::size_t(depth) * 2, ' '); }

    void rows(IZVTreeNode* node, int depth)
    {
        const CZVAttrRows* rows = node->getAttributeRows();
        if (!rows) return;
        const CZVAttrModifications& mods = node->getModifications();
        auto* pair = dynamic_cast<IZVTNDouble*>(node);
        const std::vector<std::string>* singleValues = nullptr;
        bool singleLeft = false;
        if (auto* single = dynamic_cast<IZVTNSingle*>(node)) {
            singleValues = &single->getValues();
            singleLeft = single->getSide() == 0;
        }
        // A one-sided node has values for its own side alone: when getSide() is 0, left is read
        // from its list and right is nullopt, which leaves the right field out of the line.
        auto sideValue = [&](bool leftSide, std::size_t i) -> std::optional<std::string_view> {
            if (pair) return leftSide ? rows->left(i) : rows->right(i);
            if (singleValues && singleLeft == leftSide) return valueAt(singleValues, i);
            return std::nullopt;
        };
        const CZVShownValues* shown = mods.shown();
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const bool recorded = mods.hasModification(std::int64_t(i));
            if (!recorded && !m_options.allRows) continue;
            indent(depth);
            m_out += '@';
            m_out += rows->name(i);
            m_out += " record=";
            // The dash can appear only with allRows, since rows without a record are skipped above
            // otherwise.
            m_out += recorded ? ZVTreeDump::statusText(mods.getModification(std::int64_t(i))) : std::string("-");
            value(" left=", sideValue(true, i));
            value(" right=", sideValue(false, i));
            value(" base=", rows->hasBase() ? std::optional<std::string_view>(rows->base(i)) : std::nullopt);
            // The shown values may be missing or fewer than the rows, so the index is checked
            // first.
            value(" shown=", shown && i < shown->size() ? std::optional<std::string_view>(shown->at(i)) : std::nullopt);
            m_out += '\n';
        }
    }

    // An absent value drops the field together with its label, while an empty one prints as a bare
    // pair of quotes.
    void value(const char* label, std::optional<std::string_view> v)
    {
        if (!v) return;
        m_out += label;
        appendQuoted(m_out, *v);
    }

    // Held by reference, so the options must outlive the Dumper; the temporary in the one-argument
    // dump lasts until that call has returned.
    const ZVTreeDump::Options& m_options;
    std::string m_out;
};

} // namespace

namespace ZVTreeDump {

// Modified with value 1 gives "Modified(right)" and Conflict gives plain "Conflict"; a sided kind
// whose value is neither 0 nor 1 gets "(?)".
std::string statusText(const SZVModification& status)
{
    std::string out = kindText(status.kind);
    if (kindHasSide(status.kind)) out += status.value == 0 ? "(left)" : status.value == 1 ? "(right)" : "(?)";
    return out;
}

const char* decisionText(enumZVMergeSide decision)
{
    switch (decision) {
    case enumZVMergeSide::None: return "None";
    case enumZVMergeSide::TakeLeft: return "TakeLeft";
    case enumZVMergeSide::TakeRight: return "TakeRight";
    case enumZVMergeSide::TakeBase: return "TakeBase";
    case enumZVMergeSide::MergedAutomatically: return "MergedAutomatically";
    case enumZVMergeSide::MergedManually: return "MergedManually";
    }
    return "?";
}

std::string nodeClassName(const IZVTreeNode& node)
{
    // Through a reference to a polymorphic object typeid names the dynamic class, not IZVTreeNode.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // "a::b::Node" becomes "Node"; a name without a scope stays whole.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string dump(IZVTreeNode* root, const Options& options)
{
    if (!root) return {};
    Dumper dumper(options);
    dumper.node(root, 0);
    return dumper.take();
}

std::string dump(IZVTreeNode* root) { return dump(root, Options{}); }

} // namespace ZVTreeDump
