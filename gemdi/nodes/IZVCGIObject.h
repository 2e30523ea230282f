#pragma once
// The node of a graphic item (box, line, compartment, label) of a compared diagram; one-sided
// (IZVCGIObjectSingle) or a pair (IZVCGIObjectDouble). Its rows are the item's attributes as
// packed with pack mode 1, so geometry counts as a graphical difference.
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVMergingGraphically.h"

// Raised by the graphical merge of a sequence diagram while it has placed the item itself:
// the pair then does not write the item into its merged copy.
extern bool g_itemAlreadyInMergedChart;

class IZVCGIObject : public IZVMergingGraphically, public IZVTreeNode, public IZVGraphicItemNode {
public:
    IZVCGIObject(IZVTreeNode* parent, IDObject* baseGraphic);
    ~IZVCGIObject() override;

    void setGraphicallyMergedElement(const IZVCmpObject& reference) override;
    // Graphically mergeable, and the facade lets the item be merged.
    virtual bool canMergeGraphicallyFrom(enumZVMergeSide decision);
    virtual void getGraphicName(std::string& out, bool left) = 0;
    virtual const std::vector<std::string>* getLeftValues() const = 0;
    virtual const std::vector<std::string>* getRightValues() const = 0;

    // Merges the item into the merged diagram with decision; the item's merged element, or
    // null when the diagram is not merged graphically or the decision is refused.
    IDObject* mergeGraphically(enumZVMergeSide decision);
    IDObject* getBaseGraphic() const { return m_baseGraphic; }

    // Tree-node operations.
    // A graphic-item child gets this node's mergeable flag.
    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    // "Graphical Element" and the shown element's name, of the (left) item.
    std::string getMetaClassName() override;
    bool canTakeDecision(enumZVMergeSide decision, bool notify) override;
    void getSides(SZVCmpNode& out) const override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    void prepareMergedElement(PackedObject* packed) override;
    std::string getLabel() override;
    std::string getName() override;
    IDObject* getLeftElement() const override { return nullptr; }
    IDObject* getRightElement() const override { return nullptr; }
    bool isGraphicItemNode() override { return true; }
    bool isInStatechart() override { return true; }
    bool isTopLevelClass() override { return false; }
    bool isResolvable() override;
    bool entersApplyRecursive() override { return false; }
    bool entersUniqueIds() override { return m_graphicallyMergeable; }
    void computeAttributeDifferences() override {}

    IDObject* getBaseItem() const override { return m_baseGraphic; }
    void setGraphicallyMergeable(bool mergeable) override { m_graphicallyMergeable = mergeable; }
    bool isGraphicallyMergeable() const override { return m_graphicallyMergeable; }

    // The refusal text of a decision that needs the listed nodes in the merged diagram.
    static std::string refusalText(unsigned format, const std::string& label, const std::vector<std::string>& missing);

protected:
    IZVTreeNode* getMergingNode() override { return this; }
    // In the merged copy of the item's diagram (a statechart's copy before it is placed).
    IDObject* findMergedCounterpartOf(const IDObject* element) override;
    // The tree-node part of setDecision: rows cleared, resolved, children and parent told.
    void applyDecisionHere(enumZVMergeSide decision, bool flag);
    // Copies the graphic into the merged chart and records the copy.
    IDObject* cloneIntoMergedChart(IDObject* graphic);
    // Removes the graphic's merged counterpart from its merged diagram; resets the records.
    void unmergeGraphic(IDObject* graphic);
    // Writes the node whole into its merged element, as seen from side.
    void updateMergedCopy(std::uint32_t side);

    IDObject* m_baseGraphic;
    bool m_equalComputed = false;
    bool m_equalIgnoringGraphics = false;
    bool m_graphicallyMergeable = false;
};
