#pragma once
// Differences that only echo a rename: when an element is renamed on one side, texts that
// mention its name (other names, accessor names, descriptions) differ too. The renames found
// in the tree are recorded, and every pending attribute difference that a recorded rename
// explains is cleared.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/compare/CZVAttrValDifference.h"

class IZVTNDouble;
class CZVAttrRows;
class IZVTreeNode;

class CZVRenamePropagation {
public:
    using NodeFinder = CZVAttrValDifference::NodeFinder;

    CZVRenamePropagation();
    ~CZVRenamePropagation();
    CZVRenamePropagation(const CZVRenamePropagation&) = delete;
    CZVRenamePropagation& operator=(const CZVRenamePropagation&) = delete;

    // Collects the renames of the tree under root, merges and prunes them, and clears the
    // differences they explain. Null, with the tree untouched, when no rename is found.
    static std::unique_ptr<CZVRenamePropagation> suppressRenamePropagatedDiffs(IZVTreeNode* root,
                                                                               const NodeFinder& findNode);

    // Appends the rename of every differing two-sided node, walking down through two-sided
    // nodes only (children, not link nodes; the walk builds them).
    static void collectRenamePropagatedDiffs(IZVTreeNode* node, std::vector<CZVAttrValDifference>& list);
    // The node's pending "name" row as a rename record; true when usable.
    static bool getRenameDifference(IZVTNDouble& node, CZVAttrValDifference& out);

    // Merges records in order: a record equal to one already kept gives it its nodes; one whose
    // old and new texts lie inside (and are shorter than) those of a kept record replaces it;
    // the first kept record that fits takes it; otherwise it is kept as a new record.
    void mergeRecords(std::vector<CZVAttrValDifference> records);
    void prune(const NodeFinder& findNode);

    // Whether a recorded rename explains left value L against right value R: a rename O -> N
    // explains the pair when replacing the occurrences of O in L by N gives exactly R, or, unless
    // O and N both start with a capital (or capitalising changes neither), when replacing the
    // capitalised O after L's first character by the capitalised N does. A node's own "name" row
    // is never explained by its own rename.
    bool isRenamePropagatedDiff(const IZVTreeNode* node, std::string_view left, std::string_view right,
                                bool isNameAttribute) const;

    // Clears the explained differences of every differing pair node under node (and node itself).
    void refreshAfterRenameSuppression(IZVTreeNode* node) const;
    // Clears node's pending differences (of its rows) that a recorded rename explains. The parent
    // is told of each change.
    void dropRenamePropagatedDifferences(IZVTreeNode& node, const CZVAttrRows& rows) const;

    const std::vector<CZVAttrValDifference>& getRecords() const { return m_records; }

private:
    struct Index;
    const Index& index() const;
    bool explains(std::size_t record, const IZVTreeNode* node, std::string_view left, std::string_view right,
                  bool isNameAttribute) const;

    std::vector<CZVAttrValDifference> m_records;
    mutable std::unique_ptr<Index> m_index;   // built on first use, dropped when the records change
};
