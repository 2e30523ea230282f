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

    bool isLinkNode() const override { return true; }
    bool isAutoMergeable(bool ignoreGraphics) override;
    void resetApplied() override;
    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override;
    IDObject* getMergedElement() override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return m_sideFlag ? 1 : 0; }
    bool isResolved() override { return m_resolved; }
    bool isResolvedRecursive() override { return m_resolved; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide decision, bool automatic) override;
    void buildChildren() override {}
    std::string getLabel() override;
    std::string getName() override;
    IDObject* getLeftElement() const override { return nullptr; }
    IDObject* getRightElement() const override { return nullptr; }
    std::string getMetaClassName() override { return m_referenceName; }
    bool isRelevant() override;
    bool isPairNode() const override { return m_bothSides; }
    bool isEqual(bool ignoreGraphics) override;
    bool isGraphicItemNode() override;
    bool isInStatechart() override;
    bool isResolvable() override;
    IZVTreeNode* findInconsistency() override;
    void applyRecursive() override;
    void makeUniqueIds(IdMap&) override {}
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    // Merge by handle: fills the merged target handle (and element) once per merge.
    void resolveMergedTarget();
    // The handle the referencing element's merged reference receives; empty when none.
    IHandle getMergedTargetHandle();
    IHandle takeTargetHandle(IZVTreeNode* targetNode) const;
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

protected:
    // The referenced element as given, else the end the target node was found under.
    const IZVCmpObject& targetReference() const { return m_lookupEnd.isEmpty() ? m_target : m_lookupEnd; }
    // The kept target node while no node was destroyed since it was found; nothing is looked up.
    IZVTreeNode* keptTargetNode() const;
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
