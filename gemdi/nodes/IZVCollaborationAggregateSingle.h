/*
 * Declares a tree node that joins the one-sided diagram aggregate with the collaboration
 * interface, so that decisions and graphical merges reach the same object through either base.
 */
#pragma once
// A collaboration element on one side only.
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramAggregateSingle.h"

class IZVCollaborationAggregateSingle : public IZVDiagramAggregateSingle, public IZVCollaborationAggregate {
public:
    IZVCollaborationAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base,
                                    IZVTreeNode* diagramNode);
    ~IZVCollaborationAggregateSingle() override;

    bool canTakeDecision(enumZVMergeSide decision, bool notify) override;
    bool areAllChildrenDecidedAs(enumZVMergeSide decision) override;
    void decideAndApply(enumZVMergeSide decision) override;
    IDObject* createMergedElement() override;
    // With one side only there is no second set of attribute values to combine.
    bool canMergeAttributes() override { return false; }
    std::string getLabel() override;
    std::string getName() override;
    bool isInStatechart() override { return true; }
    bool isTopLevelClass() override;
    // Both include and exclude go on to the graphic nodes and dependents; calling the IZVTNSingle
    // versions directly would leave those undecided.
    void include(bool automatic) override;
    void exclude(bool automatic) override;

    void setGraphicallyMergedElement(const IZVCmpObject& reference) override;
    IZVTreeNode* getNode() override { return this; }

protected:
    // In the copy its diagram (or statechart) node merged.
    IDObject* findMergedCounterpartOf(const IDObject* element) override;
};
