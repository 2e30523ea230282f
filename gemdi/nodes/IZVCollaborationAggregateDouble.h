#pragma once
// A collaboration element on both sides. A differing pair of execution occurrences under it is
// split into two one-sided nodes.
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"

class IZVCollaborationAggregateDouble : public IZVDiagramAggregateDouble, public IZVCollaborationAggregate {
public:
    IZVCollaborationAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                                    IZVTreeNode* diagramNode);
    ~IZVCollaborationAggregateDouble() override;

    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    bool canTakeDecision(enumZVMergeSide decision, bool notify) override;
    bool areAllChildrenDecidedAs(enumZVMergeSide decision) override;
    void decideAndApply(enumZVMergeSide decision) override;
    IDObject* createMergedElement() override;
    // Also "Order", the message order row.
    bool isAttributeExcludedFromMerge(const std::string& name) override;
    // Its own decision, not its diagram's.
    bool isLeftTaken() override { return m_decision != enumZVMergeSide::TakeRight; }
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool canMergeAttributes() override { return true; }
    std::string getLabel() override;
    std::string getName() override;
    bool isInStatechart() override { return false; }
    bool isTopLevelClass() override;

    void setGraphicallyMergedElement(const IZVCmpObject& reference) override;
    IZVTreeNode* getNode() override { return this; }

protected:
    // In the copy its diagram (or statechart) node merged.
    IDObject* findMergedCounterpartOf(const IDObject* element) override;
};
