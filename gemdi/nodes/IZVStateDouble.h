#pragma once
// A state of a statechart on both sides: its outgoing transitions paired by trigger, guard
// and target, its sub-states by name, its default transition and nested statechart.
#include "gemdi/nodes/IZVSCAggregateDouble.h"
#include "gemdi/nodes/IZVStateAbs_New.h"
#include "gemdi/nodes/ZVTransitionPairing.h"

class IZVStateDouble : public IZVSCAggregateDouble {
public:
    using IZVSCAggregateDouble::IZVSCAggregateDouble;
    ~IZVStateDouble() override;

    void doBuildChildren() override;
    // The counterpart with this node's values; it is also the node's merged element.
    IDObject* mergeAttributesIntoCounterpart() override;

    static ITransition* findTransitionCounterpart(ITransition* t, const ZVTransitionPairing::List& own,
                                                  const ZVTransitionPairing::List& other)
    {
        return ZVTransitionPairing::findTransitionCounterpart(t, own, other);
    }
    static ITransition* confirmTransitionCounterpart(ITransition* t, const ZVTransitionPairing::List& own,
                                                     const ZVTransitionPairing::List& candidates)
    {
        return ZVTransitionPairing::confirmTransitionCounterpart(t, own, candidates);
    }

protected:
    void buildTransitionNodes();
    void buildSubStateNodes();
};

class IZVStateDouble_New : public IZVStateDouble, public IZVStateAbs_New, public IZVListedStatechartNode {
public:
    using IZVStateDouble::IZVStateDouble;
    ~IZVStateDouble_New() override;

    // Statechart elements go to the governing statechart node and are listed here.
    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    void decideAndApply(enumZVMergeSide decision) override;
    IDObject* createMergedElement() override;
    SZVModification refreshStatus(bool ignoreGraphics) override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool isRelevant() override { return isListedRelevant(); }
    // Rebuilt whole, its own elements included.
    bool isGraphicMergeUnit() override { return true; }
    bool isEqual(bool ignoreGraphics) override;
    void combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly) override;
    void collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out) override;
};
