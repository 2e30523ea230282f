#pragma once
// One value of one reference of a compared element: whether the referenced element is
// there on both sides or on one, with its status, its decision, and the value it gives the
// merged reference. It has no element and no children.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/repository/IHandle.h"
#include "gemdi/engine/tree/IZVTreeNode.h"

class IZVLinkNode : public IZVTreeNode {
public:
    // On the target's compare node (which may still be null and is then looked up later).
    IZVLinkNode(IZVTreeNode* targetNode, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                const IZVCmpObject& base);
    // On the bare referenced element (it has no compare node).
    IZVLinkNode(const IZVCmpObject& target, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                const IZVCmpObject& base);
    ~IZVLinkNode() override;

    // The target's compare node: the one given, else looked up (and kept once found). A kept
    // node is looked up again after nodes were destroyed.
    IZVTreeNode* getTargetNode();
    INObject* getTargetObject() const;
    const IZVCmpObject& getTarget() const { return m_target; }
    // The reference end under which the target node is looked up again.
    void setLookupEnd(const IZVCmpObject& end) { m_lookupEnd = end; }
    bool getSideFlag() const { return m_sideFlag; }
    bool isBothSides() const { return m_bothSides; }
    void setCounterpartLink(IZVLinkNode* counterpart) { m_counterpart = counterpart; }
    IZVLinkNode* getCounterpartLink() const { return m_counterpart; }
    const std::string& getReferenceName() const { return m_referenceName; }
    void setReferenceName(std::string name) { m_referenceName = std::move(name); }

    // Overrides, in the base's order and groups: what this class does instead.

    // -- queries
    // Always true.
    bool isLinkNode() const override { return true; }

    // -- decisions
    // A differing link asks its parent.
    bool isAutoMergeable(bool ignoreGraphics) override;

    // -- merge
    // Also forgets the merged target handle.
    void resetApplied() override;

    // -- decisions
    // Included on both sides or on the default side; an automatic start resolves it.
    void initDecision(bool automatic, bool ignoreGraphics) override;

    // -- merge
    // The merged target: by handle, or by element with "DisableMergingLinkByHandle".
    IDObject* createMergedElement() override;
    bool mergesOnAnyThread() const override;

    // -- queries
    // The target on the link's sides (the target node's ends when no element was given).
    void getSides(SZVCmpNode& out) const override;
    // Nothing: a link has no element.
    void getElement(IZVCmpObject& out) const override;

    // -- merge
    // The merged target, found in the merge project by its handle.
    IDObject* getMergedElement() override;

    // -- status
    // With a base Deleted when the base has the value, else Added, on the side named; two-way Conflict.
    SZVModification getStatus(bool ignoreGraphics) override;

    // -- queries
    // 1 for a value on the right only, else 0.
    std::uint32_t getSide() const override { return m_sideFlag ? 1 : 0; }

    // -- decisions
    // The resolved flag alone.
    bool isResolved() override { return m_resolved; }
    // The resolved flag alone.
    bool isResolvedRecursive() override { return m_resolved; }

    // -- status
    // Nothing: a link has no rows.
    void refreshShownValue(const std::string&, IDObject*) override {}

    // -- decisions
    // Includes the value when decision takes its side; a competing value of the reference follows.
    void setDecision(enumZVMergeSide decision, bool automatic) override;

    // -- structure
    // Nothing: a link has no children.
    void doBuildChildren() override {}

    // -- queries
    // The reference name and the target's name.
    std::string getLabel() override;
    // The target node's name, else the target's, marked unresolved outside predefined types.
    std::string getName() override;
    // Null: a link has no element.
    IDObject* getLeftElement() const override { return nullptr; }
    // Null: a link has no element.
    IDObject* getRightElement() const override { return nullptr; }
    // The reference name.
    std::string getMetaClassName() override { return m_referenceName; }
    // Not for "itsSource" and "ofState".
    bool isRelevant() override;
    // On both sides.
    bool isPairNode() const override { return m_bothSides; }

    // -- status
    // On both sides, or under a graphic item when graphics are ignored.
    bool isEqual(bool ignoreGraphics) override;

    // -- queries
    // The target is a graphic item, or its node says so.
    bool isGraphicItemNode() override;
    // The parent's answer.
    bool isInStatechart() override;
    // Not for graphic items or under them; else the parent's answer.
    bool isResolvable() override;

    // -- merge
    // Both competing values of a single-valued reference included (the user is told); then the base's check.
    IZVTreeNode* findInconsistency() override;
    // An included link includes its target's node for its sake.
    // This included link's target when that is not in the merge, else null. Called by
    // IZVTreeNode::applyRecursive, which includes the target by descendant.
    IZVTreeNode* targetToInclude();
    // False: a link has no id.
    bool entersUniqueIds() override { return false; }

    // -- decisions
    // A one-sided link implies the side it is included on.
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    // Merge by handle: fills the merged target handle (and element) once per merge.
    void resolveMergedTarget();
    // The handle the referencing element's merged reference receives; empty when none.
    IHandle getMergedTargetHandle();
    IHandle takeTargetHandle(IZVTreeNode* targetNode) const;
    // In the copying and graphical phases a graphic item that the link's side has comes with its diagram: its
    // link loses nothing when it gets no handle of its own.
    bool broughtWithDiagram(IZVTreeNode* targetNode) const;
    // Merge by element.
    IDObject* findMergedTargetByElement(IZVTreeNode* targetNode);
    IDObject* findOrCloneInMergeProject(const IZVCmpObject& target);
    // Copies an unresolved target and its unresolved owners into the merge project, nested as
    // in the source, under the first owner the merge project has.
    void cloneUnresolvedTargetChain(IDObject* target);
    IDObject* findRoundTripMergedTarget();

    // A value that an included link could not give to the merged model.
    struct LostValue {
        std::string referenceName;
        std::string target;
    };
    // The values lost since the last call; the list is emptied.
    static std::vector<LostValue> takeLostValues();
    // Tells the user once about the values lost since the last call (nothing when none).
    static void reportLostValues();
    // Reads the link settings again on next use (tests).
    static void resetSettings();
    // Whether a link merges as its target's merged element, not as a handle
    // (General::DisableMergingLinkByHandle); read once.
    static bool mergesByElement();
    // For the merge on several threads: the node whose merged element this link's merge makes
    // (null when none), and whether the link surely gets a value (an included target node, or
    // a reference with a handle). Called before the merge, on the calling thread.
    IZVTreeNode* mergeDependency(bool& getsValue);

protected:
    // The referenced element as given, else the end the target node was found under.
    const IZVCmpObject& targetReference() const { return m_lookupEnd.isEmpty() ? m_target : m_lookupEnd; }
    // The kept target node while no node was destroyed since it was found; nothing is looked up.
    IZVTreeNode* keptTargetNode() const;
    // The target node, or for a target that is not included the node that brings its element.
    IZVTreeNode* targetNodeInMerge();
    IHandle targetHandle();
    void decidedOneSided();
    IDObject* computeMergedElement();
    void noteLost();

    bool m_bothSides;
    bool m_sideFlag;
    IHandle m_mergedTargetHandle;
    IZVCmpObject m_target;
    std::string m_referenceName;
    IZVLinkNode* m_counterpart = nullptr;
    IZVTreeNode* m_targetNode;
    std::uint64_t m_targetGeneration;
    IZVCmpObject m_lookupEnd;
};
