/*
 * Declares the one-sided state node in two layers: the first builds the children and finds the
 * merged state, the second adds the lists of sub-states and transitions kept apart from the
 * children. The overrides of the second layer call the first and then extend the same operation to
 * the listed nodes.
 */
#pragma once
// A state of a statechart on one side.
#include "gemdi/nodes/IZVSCAggregateSingle.h"
#include "gemdi/nodes/IZVStateAbs_New.h"

class IZVStateSingle : public IZVSCAggregateSingle {
public:
    using IZVSCAggregateSingle::IZVSCAggregateSingle;
    ~IZVStateSingle() override;

    IDObject* createMergedElement() override;
    void doBuildChildren() override;
};

class IZVStateSingle_New : public IZVStateSingle, public IZVStateAbs_New, public IZVListedStatechartNode {
public:
    using IZVStateSingle::IZVStateSingle;
    ~IZVStateSingle_New() override;

    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    void decideAndApply(enumZVMergeSide decision) override;
    IDObject* createMergedElement() override;
    SZVModification refreshStatus(bool ignoreGraphics) override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool isRelevant() override { return isListedRelevant(); }
    // Rebuilt whole, its own elements included.
    bool isGraphicMergeUnit() override { return true; }
    void combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly) override;
    // include and exclude reach the listed nodes too, so a state and its listed contents do not
    // drift apart.
    void include(bool automatic) override;
    void exclude(bool automatic) override;
    void collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out) override;
};
