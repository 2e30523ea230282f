/*
 * Turns pairs whose name differs into old-to-new text records and clears the pending differences
 * those records account for. The steps build on each other: collecting reads the pending name
 * rows, merging reduces the records, pruning takes nodes out of them, and clearing comes last
 * because it removes the pending marks that collecting looks for. Matching goes through an index
 * built on demand that proposes records for a left value; an exact replacement test then decides.
 * Merging and pruning discard that index, since it stores record positions and nodes.
 */
#include "gemdi/engine/compare/CZVRenamePropagation.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/compare/ZVSubstringIndex.h"

namespace {

// Tests ASCII letters only, whatever the locale; a digit, an underscore or a byte of a UTF-8
// letter counts as no capital.
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::string capitalised(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
    return out;
}

// The capitalised forms of a rename, when the rename as it appears inside a longer name
// (setTotal) differs from the rename itself: not when both already start with a capital, nor
// when neither starts with a letter that capitalising changes.
bool capitalisedRename(const std::string& oldText, const std::string& newText, std::string& oldCap,
                       std::string& newCap)
{
    // "total" to "sum" gives "Total" and "Sum". "Total" to "sum" also yields true, since the new
    // text changes, while "_a" to "_b" stays as it is and yields false.
    if (oldText.empty() || newText.empty() || (isCapital(oldText[0]) && isCapital(newText[0]))) return false;
    oldCap = capitalised(oldText);
    newCap = capitalised(newText);
    return oldCap != oldText || newCap != newText;
}

// Whether replacing the occurrences of from in text that start at or after start by to gives
// exactly expected; false when there is no such occurrence.
bool replacesTo(std::string_view text, std::string_view from, std::string_view to, std::size_t start,
                std::string_view expected)
{
    std::size_t pos = text.find(from, start);
    if (pos == std::string_view::npos) return false;
    std::size_t matched = 0;   // prefix of expected accounted for
    // Checks the result piece by piece against expected, so the replaced text is never built and
    // the first mismatch ends the work. The subtraction cannot wrap, because matched grows only by
    // pieces that fit.
    auto take = [&](std::string_view piece) {
        if (piece.size() > expected.size() - matched || expected.substr(matched, piece.size()) != piece) return false;
        matched += piece.size();
        return true;
    };
    std::size_t copied = 0;
    // With text "totalCount", from "total", to "sum" and expected "sumCount", the loop takes ""
    // and "sum" (matched 3, copied 5), finds nothing more, and the last take adds "Count" for 8 of
    // 8. from must not be empty, since the search advances by its length.
    while (pos != std::string_view::npos) {
        if (!take(text.substr(copied, pos - copied)) || !take(to)) return false;
        copied = pos + from.size();
        pos = text.find(from, copied);
    }
    return take(text.substr(copied)) && matched == expected.size();
}

std::string pairKey(const CZVAttrValDifference& r)
{
    // The length in front marks where the old text ends: "ab" to "c" gives "2:abc", but "a" to
    // "bc" gives "1:abc". Without it the two renames would share a key.
    return std::to_string(r.getLeftValue().size()) + ':' + r.getLeftValue() + r.getRightValue();
}

// Visits root and, preorder, the children (building them) of every node visit() accepts.
template <class Visit> void walkChildren(IZVTreeNode* root, Visit visit)
{
    std::vector<IZVTreeNode*> stack{root};
    std::vector<IZVTreeNode*> children;
    while (!stack.empty()) {
        IZVTreeNode* node = stack.back();
        stack.pop_back();
        // visit() runs before the iterator is made, so this walk builds no children for a node
        // that is rejected.
        if (!node || !visit(*node)) continue;
        children.clear();
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) children.push_back(child);
        // Pushed in reverse so that the first child is popped first. Merging depends on the order
        // of the records, and so on this order.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

} // namespace

struct CZVRenamePropagation::Index {
    ZVSubstringIndex patterns;                   // each record's old text and, for rule 5, its capitalised form
    std::vector<std::vector<std::uint32_t>> uses;   // per pattern id: the records it stands for
    std::unordered_multimap<const IZVTreeNode*, std::uint32_t> nodeRecords;
};

CZVRenamePropagation::CZVRenamePropagation() = default;
CZVRenamePropagation::~CZVRenamePropagation() = default;

std::unique_ptr<CZVRenamePropagation> CZVRenamePropagation::suppressRenamePropagatedDiffs(IZVTreeNode* root,
                                                                                        const NodeFinder& findNode)
{
    if (!root) return nullptr;
    std::vector<CZVAttrValDifference> found;
    collectRenamePropagatedDiffs(root, found);
    if (found.empty()) return nullptr;
    auto renames = std::make_unique<CZVRenamePropagation>();
    renames->mergeRecords(std::move(found));
    // A node taken out of its record loses the protection of its own name row, so this has to
    // precede the clearing for that row to be cleared too.
    renames->prune(findNode);
    renames->refreshAfterRenameSuppression(root);
    return renames;
}

void CZVRenamePropagation::collectRenamePropagatedDiffs(IZVTreeNode* node, std::vector<CZVAttrValDifference>& list)
{
    walkChildren(node, [&list](IZVTreeNode& n) {
        auto* pair = dynamic_cast<IZVTNDouble*>(&n);
        if (!pair || pair->isEqual(false)) return false;
        CZVAttrValDifference record;
        if (getRenameDifference(*pair, record)) list.push_back(std::move(record));
        return true;
    });
}

bool CZVRenamePropagation::getRenameDifference(IZVTNDouble& node, CZVAttrValDifference& out)
{
    const CZVAttrRows* rows = node.getAttributeRows();
    if (!rows || rows->empty() || !node.hasPendingAttributes()) return false;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // The first pending name row decides: if one of its texts is empty, the node yields no
        // record.
        if (rows->name(i) != ZVStr::Name || !node.isAttributePending(std::int64_t(i))) continue;
        return out.init(&node, std::string(rows->left(i)), std::string(rows->right(i)));
    }
    return false;
}

void CZVRenamePropagation::mergeRecords(std::vector<CZVAttrValDifference> records)
{
    m_index.reset();
    // Distinct (old, new) texts among the kept records and those to merge.
    std::unordered_map<std::string, std::uint32_t> textIds;
    // These point into m_records and records, so they must not be used once the merging loop below
    // starts to change m_records.
    std::vector<const CZVAttrValDifference*> texts;   // one record per text id
    auto textId = [&](const CZVAttrValDifference& r) {
        auto [it, added] = textIds.emplace(pairKey(r), std::uint32_t(texts.size()));
        if (added) texts.push_back(&r);
        return it->second;
    };
    std::vector<std::uint32_t> keptText;
    // keptText[p] is the text id of m_records[p]; the merging loop has to change both together.
    for (const CZVAttrValDifference& r : m_records) keptText.push_back(textId(r));
    std::vector<std::uint32_t> newText;
    for (const CZVAttrValDifference& r : records) newText.push_back(textId(r));

    // containers[s]: the texts whose old and new are longer than those of s and contain them.
    ZVSubstringIndex olds;
    // Renames with different new texts can share an old text, hence a list of texts for each
    // pattern id.
    std::vector<std::vector<std::uint32_t>> byOld;
    for (std::uint32_t t = 0; t < texts.size(); ++t) {
        const std::uint32_t id = olds.add(texts[t]->getLeftValue());
        if (id == ZVSubstringIndex::kNoPattern) continue;
        if (id >= byOld.size()) byOld.resize(id + 1);
        byOld[id].push_back(t);
    }
    std::vector<std::vector<std::uint32_t>> containers(texts.size());
    std::vector<std::uint32_t> found;
    for (std::uint32_t t = 0; t < texts.size(); ++t) {
        const CZVAttrValDifference& outer = *texts[t];
        olds.find(outer.getLeftValue(), found);
        for (std::uint32_t id : found)
            for (std::uint32_t s : byOld[id]) {
                const CZVAttrValDifference& inner = *texts[s];
                // The strict lengths keep a text out of its own containers. For "total" to "sum",
                // the text "totalCount" to "sumCount" is a container; "totalCount" to "amount" is
                // not, as "sum" does not occur in it.
                if (inner.getLeftValue().size() < outer.getLeftValue().size() &&
                    inner.getRightValue().size() < outer.getRightValue().size() &&
                    outer.getRightValue().find(inner.getRightValue()) != std::string::npos)
                    containers[s].push_back(t);
            }
    }

    // Positions of the kept records by text, to find the first one that fits.
    std::vector<std::set<std::size_t>> positions(texts.size());
    for (std::size_t p = 0; p < keptText.size(); ++p) positions[keptText[p]].insert(p);
    auto firstOf = [&positions](std::uint32_t t) {
        return positions[t].empty() ? SIZE_MAX : *positions[t].begin();
    };

    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::uint32_t s = newText[i];
        // The lowest position wins, whether it holds the same text or a longer one. With the same
        // text at 5 and a container at 2, the record at 2 is replaced and the text is then kept
        // twice, which is why positions holds sets.
        std::size_t best = firstOf(s);
        for (std::uint32_t t : containers[s]) best = std::min(best, firstOf(t));
        if (best == SIZE_MAX) {
            // Taken before the push_back, when the size is still the position the new record will
            // get.
            positions[s].insert(m_records.size());
            keptText.push_back(s);
            m_records.push_back(records[i]);
        } else if (keptText[best] == s) {
            m_records[best].appendNodes(records[i]);
        } else {
            // The shorter rename takes over the position, and the nodes of the longer one go with
            // it. If "total" to "sum" arrives after "totalCount" to "sumCount" it replaces it; in
            // the opposite order both are kept, because only containers of the incoming text are
            // looked up.
            positions[keptText[best]].erase(best);
            positions[s].insert(best);
            keptText[best] = s;
            m_records[best] = records[i];
        }
    }
}

void CZVRenamePropagation::prune(const NodeFinder& findNode)
{
    // An index built earlier would still list the dropped nodes and go on protecting their name
    // rows.
    m_index.reset();
    for (CZVAttrValDifference& record : m_records) record.prune(findNode);
}

const CZVRenamePropagation::Index& CZVRenamePropagation::index() const
{
    if (m_index) return *m_index;
    auto index = std::make_unique<Index>();
    auto use = [&index](std::string_view pattern, std::uint32_t record) {
        const std::uint32_t id = index->patterns.add(pattern);
        if (id == ZVSubstringIndex::kNoPattern) return;
        if (id >= index->uses.size()) index->uses.resize(id + 1);
        std::vector<std::uint32_t>& records = index->uses[id];
        // For "Total" to "sum" the capitalised old text equals the plain one. When both calls get
        // the same id, comparing with the last entry is enough to list the record once, since
        // records are added in ascending order.
        if (records.empty() || records.back() != record) records.push_back(record);
    };
    for (std::uint32_t r = 0; r < m_records.size(); ++r) {
        const std::string& oldText = m_records[r].getLeftValue();
        const std::string& newText = m_records[r].getRightValue();
        use(oldText, r);
        std::string oldCap, newCap;
        if (capitalisedRename(oldText, newText, oldCap, newCap)) use(oldCap, r);
        for (const IZVTreeNode* node : m_records[r].getNodes()) index->nodeRecords.emplace(node, r);
    }
    m_index = std::move(index);
    return *m_index;
}

// Reads m_index directly, so index() must have run since the records last changed;
// isRenamePropagatedDiff() sees to that.
bool CZVRenamePropagation::explains(std::size_t record, const IZVTreeNode* node, std::string_view left,
                                    std::string_view right, bool isNameAttribute) const
{
    const std::string& oldText = m_records[record].getLeftValue();
    const std::string& newText = m_records[record].getRightValue();
    if (isNameAttribute) {
        // A node can belong to several records, so all its entries are checked. Only this record
        // is ruled out; another one may still explain the name.
        auto [from, to] = m_index->nodeRecords.equal_range(node);
        for (auto it = from; it != to; ++it)
            if (it->second == record) return false;
    }
    // Equal lengths leave only an exact match. Below this point both values must be longer than
    // the rename texts, so a value that merely equals one of them on one side is not explained.
    if (left.size() == oldText.size() && right.size() == newText.size()) return left == oldText && right == newText;
    if (left.size() <= oldText.size() || right.size() <= newText.size()) return false;
    if (replacesTo(left, oldText, newText, 0, right)) return true;
    std::string oldCap, newCap;
    // For "total" to "sum", "setTotal" against "setSum" fails the plain test and passes here:
    // "Total" is found at 3, and "set" plus "Sum" gives the right value. Starting at 1 leaves a
    // capitalised occurrence at the very front untouched.
    return capitalisedRename(oldText, newText, oldCap, newCap) && replacesTo(left, oldCap, newCap, 1, right);
}

bool CZVRenamePropagation::isRenamePropagatedDiff(const IZVTreeNode* node, std::string_view left,
                                                  std::string_view right, bool isNameAttribute) const
{
    if (m_records.empty()) return false;
    const Index& idx = index();
    std::vector<std::uint32_t> found;
    idx.patterns.find(left, found);
    // The index only proposes candidates by their old text; explains() also checks the new text
    // and the node.
    for (std::uint32_t id : found)
        for (std::uint32_t record : idx.uses[id])
            if (explains(record, node, left, right, isNameAttribute)) return true;
    return false;
}

void CZVRenamePropagation::dropRenamePropagatedDifferences(IZVTreeNode& node, const CZVAttrRows& rows) const
{
    if (!node.hasPendingAttributes()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = std::int64_t(i);
        if (!node.isAttributePending(index)) continue;
        // The flag concerns only the name row, so other rows of a renamed node can still be
        // cleared by that node's own rename.
        if (!isRenamePropagatedDiff(&node, rows.left(i), rows.right(i), rows.name(i) == ZVStr::Name)) continue;
        node.notifyParentChanged();
        node.getModifications().removeModification(index);
        node.removePendingAttribute(index);
    }
}

void CZVRenamePropagation::refreshAfterRenameSuppression(IZVTreeNode* node) const
{
    walkChildren(node, [this](IZVTreeNode& n) {
        if (dynamic_cast<IZVTNSingle*>(&n)) return false;   // one-sided: no pair below
        if (auto* pair = dynamic_cast<IZVTNDouble*>(&n)) {
            // Tested before the rows are cleared, and the walk goes on afterwards regardless, so a
            // pair that loses its last difference here still has its children visited. Nodes that
            // are neither single nor double are passed through, whereas collecting stops at them.
            if (pair->isEqual(false)) return false;
            if (const CZVAttrRows* rows = pair->getAttributeRows()) dropRenamePropagatedDifferences(*pair, *rows);
        }
        return true;
    });
}
