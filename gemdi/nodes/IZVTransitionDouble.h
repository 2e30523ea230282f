#pragma once
// Transitions and static reactions of a statechart on both sides: named by their trigger and
// guard, shown during the merge by their label up to its action.
#include "gemdi/nodes/IZVSCAggregateDouble.h"
#include "gemdi/nodes/IZVStateAbs_New.h"

class IZVTransitionDouble : public IZVSCAggregateDouble {
public:
    using IZVSCAggregateDouble::IZVSCAggregateDouble;
    ~IZVTransitionDouble() override;

    // The matched targets as one relation child, the aggregates, the other references.
    void doBuildChildren() override;
    // "Label" before its first "/".
    void getAttributeValue(std::string& out) override;
    std::string getName() override;
};

class IZVTransitionDouble_New : public IZVTransitionDouble, public IZVListedStatechartNode {
public:
    using IZVTransitionDouble::IZVTransitionDouble;
    ~IZVTransitionDouble_New() override;

    IDObject* createMergedElement() override;
    // The aggregates and every reference; "itsSource" and "ofState" not relevant.
    void doBuildChildren() override;
    std::string getName() override;
    bool isRelevant() override { return isListedRelevant(); }
    bool isRebuiltOnMerge() override { return true; }
};

class IZVStaticReactionDouble : public IZVTransitionDouble {
public:
    using IZVTransitionDouble::IZVTransitionDouble;
    ~IZVStaticReactionDouble() override;
    void doBuildChildren() override;
};

class IZVStaticReactionDouble_New : public IZVTransitionDouble_New {
public:
    using IZVTransitionDouble_New::IZVTransitionDouble_New;
    ~IZVStaticReactionDouble_New() override;
    void doBuildChildren() override;
};

// Names of transitions: the trigger and guard text, " (U)" for a placeholder; the _New
// classes fall back to the name.
std::string transitionName(IDObject* element, bool enhanced);
// The label text up to its first "/".
std::string labelBeforeAction(const std::string& label);
// The governing statechart's merged element first while a diagram is copied or the result built.
void mergeGoverningFirst(IZVTreeNode* governing, bool applied);
