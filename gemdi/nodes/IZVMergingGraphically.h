#pragma once
// The graphically merged part of a node: the id of the merge project's element that stands for
// the node in a merged diagram, looked up again on every use.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gemdi/engine/compare/SZVModification.h"

#include "platform/repository/QlId.h"

class IDObject;
class IZVCmpObject;
class IZVTreeNode;

class IZVMergingGraphically {
public:
    IZVMergingGraphically();
    virtual ~IZVMergingGraphically();
    IZVMergingGraphically(const IZVMergingGraphically&) = delete;
    IZVMergingGraphically& operator=(const IZVMergingGraphically&) = delete;

    // The recorded element of the merge project; null without record, and when it is gone (the
    // records of the subtree are then reset).
    virtual IDObject* getGraphicallyMergedElement();
    virtual void setGraphicallyMergedElement(const IZVCmpObject& reference);

    // Records the element's id; null resets the records of the subtree.
    void setGraphicallyMergedObject(IDObject* element);
    void resetGraphicalMergeRecursive();
    // Records and answers the reference's counterpart in the merge project (same id), or null.
    // skipForeignSingles ignores a counterpart whose node is a one-sided node of another element.
    IDObject* bindToMergedCounterpart(const IZVCmpObject& reference, bool skipForeignSingles);
    bool hasRecord() const { return m_record != nullptr; }
    // The record itself, kept and put back as it was (undo of a graphical merge).
    std::optional<QlId> getRecordId() const { return m_record ? std::optional<QlId>(*m_record) : std::nullopt; }
    void putRecordId(const std::optional<QlId>& id) { m_record = id ? std::make_unique<QlId>(*id) : nullptr; }

    static IZVMergingGraphically* fromNode(IZVTreeNode* node);

protected:
    // The tree node this part belongs to.
    virtual IZVTreeNode* getMergingNode() = 0;
    // The element of the merge project with element's id (bindToMergedCounterpart's lookup).
    virtual IDObject* findMergedCounterpartOf(const IDObject* element);

private:
    std::unique_ptr<QlId> m_record;
};

// The labels of the link targets an inclusion of node by decision needs and misses: targets that
// part accepts (it answers their graphical-merge part, or null to skip them). During a graphical
// merge a target misses its merged copy (links of the other side skipped); otherwise, of the
// one-sided links of the decided side, a target misses when it is not in the merge, or not
// resolved in a base-aware comparison.
std::vector<std::string> missingLinkTargets(IZVTreeNode* node, enumZVMergeSide decision,
                                            IZVMergingGraphically* (*part)(IZVTreeNode* target));
