#pragma once
// One value of one reference of a compared element: whether the referenced element is
// there on both sides or on one, with its status. It has no element and no children.
#include <string>

#include "platform/repository/IHandle.h"
#include "gemdi/engine/IZVTreeNode.h"

class IZVLinkNode : public IZVTreeNode {
public:
    // On the target's compare node (which may still be null and is then looked up later).
    IZVLinkNode(IZVTreeNode* targetNode, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                const IZVCmpObject& base);
    // On the bare referenced element (it has no compare node).
    IZVLinkNode(const IZVCmpObject& target, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                const IZVCmpObject& base);
    ~IZVLinkNode() override;

    // The target's compare node: the one given, else looked up (and kept once found).
    IZVTreeNode* getTargetNode();
    INObject* getTargetObject() const;
    const IZVCmpObject& getTarget() const { return m_target; }
    // The reference end under which a missing target node is looked up again later.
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
    IDObject* createMergedElement() override;
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return m_sideFlag ? 1 : 0; }
    bool isResolved() override { return m_resolved; }
    bool isResolvedRecursive() override { return m_resolved; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide decision, bool flag) override;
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
    void makeUniqueIds(IdMap&) override {}
    bool agreesWithDecision(enumZVMergeSide& decision) override;

protected:
    bool m_bothSides;
    bool m_sideFlag;
    IHandle m_mergedTargetHandle;
    IZVCmpObject m_target;
    std::string m_referenceName;
    IZVLinkNode* m_counterpart = nullptr;
    IZVTreeNode* m_targetNode;
    IZVCmpObject m_lookupEnd;
};
