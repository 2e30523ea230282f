#pragma once
// The node of an element that exists on one side only: added there, or deleted on the other.
#include <optional>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVPackedSides.h"

class IZVTNSingle : public IZVTreeNode {
public:
    IZVTNSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTNSingle() override;

    IDObject* getObject() const { return m_element; }
    std::vector<std::string>& getValues() { return m_values; }

    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    bool mergesOnAnyThread() const override;
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return m_side; }
    bool isLeftTaken() override { return m_side == 0; }
    void computeAttributeDifferences() override;
    void refreshShownValue(const std::string& name, IDObject* element) override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool setMergePolicy(IZVAbstractMergePolicy* policy) override;
    bool canMergeAttributes() override { return false; }
    void doBuildChildren() override;
    std::string getLabel() override;
    std::string getName() override;
    IDObject* getLeftElement() const override { return m_side == 0 ? m_element : nullptr; }
    IDObject* getRightElement() const override { return m_side == 0 ? nullptr : m_element; }
    std::string getMetaClassName() override;
    bool isPairNode() const override { return false; }
    bool isEqual(bool ignoreGraphics) override;
    void setIncluded(bool flag) override;
    IDObject* copyElementToResult() override;
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    // Takes the element into the merge, or leaves it out, with the whole subtree.
    virtual void include(bool automatic);
    virtual void exclude(bool automatic);

    // Appends a row; with base values, a value that differs from the base one becomes pending
    // as deleted on the other side and modified here.
    void addAttribute(const std::string& name, const std::string& value, const std::string& baseValue);
    // The children of the packed element against the packed base, matched on this node's side.
    std::vector<SZVCmpNode> matchAggregates(PackedObjectHolder& element, PackedObjectHolder& base,
                                            bool diagramAggregatesOnly);
    std::vector<SZVCmpNode> matchElementAggregates(bool diagramAggregatesOnly);
    // The references of the packed element become one-sided link nodes.
    void buildReferenceNodes(PackedObjectHolder& element, PackedObjectHolder& base);
    // Writes the node into its merged element, which then carries the element's id when the
    // merge project swaps ids.
    void completeMerge();

protected:
    // Starts the one build of the children with the element and the base packed in packMode;
    // nothing when they were built already or no manager runs.
    std::optional<ZVPackedSide> beginPackedChildrenBuild(int packMode);
    // Takes or leaves the element, and the subtree with it.
    void spreadDecision(bool include, bool automatic);

    IDObject* m_element;
    bool m_includeRequested = false;
    std::uint32_t m_side;
    std::vector<std::string> m_values;
};
