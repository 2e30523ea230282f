/*
 * Walks a merge tree with an explicit stack, counts the differing elements without a decision, and
 * builds the question that lists them. The constructor does all the work, so later decisions do
 * not change the result.
 */
#include "gemdi/app/ZVUndecidedElements.h"

#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"

namespace {

constexpr unsigned kStillUndecided = 29906;
constexpr unsigned kAndMore = 29907;

} // namespace

ZVUndecidedElements::ZVUndecidedElements(IZVTreeNode* root, bool ignoreGraphDiffs, std::size_t keep)
{
    std::vector<IZVTreeNode*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        IZVTreeNode* node = pending.back();
        pending.pop_back();
        if (node->isEqual(ignoreGraphDiffs)) continue;
        const bool differs = node->refreshStatus(ignoreGraphDiffs).kind != enumZVDiffKind::None;
        // The count rises only when both tests before it hold, and it goes on past keep: with keep
        // 10 and 12 undecided elements, 10 names are stored and m_count is 12.
        if (differs && !node->isResolvedRecursive() && m_count++ < keep) m_names.push_back(node->getLabel());
        if (!node->isPairNode()) continue;
        std::vector<IZVTreeNode*> children;
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) children.push_back(child);
        // In tree order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

std::string ZVUndecidedElements::Question() const
{
    if (m_count == 0) return {};
    std::string list;
    for (const std::string& name : m_names) list += "\n    " + name;
    // For that case the extra line reports 2 more.
    if (m_count > m_names.size()) list += "\n    " + ZVStringTable::format(kAndMore, {std::to_string(m_count - m_names.size())});
    return ZVStringTable::format(kStillUndecided, {std::to_string(m_count), list});
}
