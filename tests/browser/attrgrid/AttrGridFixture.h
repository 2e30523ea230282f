/*
 * Lets a test of the attribute grid decide what the grid sees and check what it does. A test
 * describes rows as SAttrRow values, and setRows turns them into the node's rows, modifications
 * and pending marks, all tied together by the row index. RecordingHost answers the grid from its
 * public fields and notes the grid's reports in log, updates and status.
 */
#pragma once
// A tree node with rows of our choosing and a host that records what the grid asks of it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/attrgrid/IZVAttrGridHost.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/Metaclasses.h"
#include "tests/engine/common/ZVTestNodes.h"

struct SAttrRow {
    SAttrRow(std::string name, std::string left, std::string right, std::string base = {}, SZVModification status = {},
             bool pending = false)
        : name(std::move(name)), left(std::move(left)), right(std::move(right)), base(std::move(base)), status(status),
          pending(pending)
    {
    }
    std::string name, left, right, base;
    SZVModification status;
    bool pending;
};

// A test node with rows of our choosing and elements on the sides it is told.
class AttrTestNode : public ZVTestNode {
public:
    AttrTestNode(IZVTreeNode* parent, bool hasLeft, bool hasRight)
        : ZVTestNode({}, parent), hasLeft(hasLeft), hasRight(hasRight)
    {
    }
    // Can be called again on the same node: whatever belonged to the old rows is cleared first,
    // since it is keyed by row index and would otherwise stick to the new rows.
    void setRows(const std::vector<SAttrRow>& rows, bool withBase)
    {
        // The old count has to be taken before m_rows is replaced, as it tells which indexes may
        // still carry a modification.
        const std::size_t old = m_rows ? m_rows->size() : 0;
        for (std::size_t i = 0; i < old; ++i) m_modifications.removeModification(std::int64_t(i));
        clearPendingAttributes();
        clearAttributeDecisions();
        m_rows = std::make_unique<CZVAttrRows>(withBase);
        shown.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SAttrRow& r = rows[i];
            m_rows->append(r.name, r.left, r.right, r.base);
            // The shown value of a row starts out as its left text, whatever its status.
            shown.push_back(r.left);
            if (r.status.kind != enumZVDiffKind::None) setModification(std::int64_t(i), r.status);
            if (r.pending) addPendingAttribute(std::int64_t(i));
        }
        // Hands over the address of the member, not a copy, and does so after the vector has its
        // full size.
        m_modifications.attachShownValues(&shown);
    }
    std::vector<std::string> shown;
    bool hasLeft, hasRight;
    bool mergeAttributes = true;

    IDObject* getLeftElement() const override { return hasLeft ? &element : nullptr; }
    IDObject* getRightElement() const override { return hasRight ? &element : nullptr; }
    bool isPairNode() const override { return hasLeft && hasRight; }
    bool canMergeAttributes() override { return mergeAttributes; }

private:
    // Both sides return this one element, so a test can tell whether a side is present but not
    // which side a pointer came from. It is mutable because the const getters hand out a non-const
    // pointer.
    mutable IClass element;
};

class RecordingHost : public IZVAttrGridHost {
public:
    bool baseAware = false;
    bool graphicallyMerged = false;
    std::string rejected;                               // the filter rejects this name
    std::map<const IZVTreeNode*, std::string> leftFiles, rightFiles;
    std::vector<std::string> log;
    int updates = 0;
    std::string status;

    bool isBaseAware() const override { return baseAware; }
    std::string getCaption(Side side) const override { return side == Left ? "Left" : side == Right ? "Right" : "Base"; }
    bool isAttributeSelected(std::string_view name) const override { return name != rejected; }
    bool isOwnerDiagramMergedGraphically(IZVTreeNode*) const override { return graphicallyMerged; }
    bool getElementFileName(IZVTreeNode* node, Side side, std::string& out) const override
    {
        // A side other than Left is looked up in rightFiles. A node without an entry gives false
        // and leaves the output text untouched.
        const auto& files = side == Left ? leftFiles : rightFiles;
        auto found = files.find(node);
        if (found == files.end()) return false;
        out = found->second;
        return true;
    }
    void logItemTakenFrom(std::string_view name, bool left) override
    {
        // Entries are plain text to compare with: taking Name from the left side is logged as
        // "taken Name left".
        log.push_back("taken " + std::string(name) + (left ? " left" : " right"));
    }
    void logItemMerge(std::string_view name) override { log.push_back("merge " + std::string(name)); }
    void logAllItemsTakenFrom(bool left) override { log.push_back(left ? "all left" : "all right"); }
    void updateAllViews() override { ++updates; }
    void setStatusText(const std::string& text) override { status = text; }
};
