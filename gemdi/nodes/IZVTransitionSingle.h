#pragma once
// Transitions and static reactions of a statechart on one side.
#include "gemdi/nodes/IZVSCAggregateSingle.h"
#include "gemdi/nodes/IZVStateAbs_New.h"

class IZVTransitionSingle : public IZVSCAggregateSingle {
public:
    using IZVSCAggregateSingle::IZVSCAggregateSingle;
    ~IZVTransitionSingle() override;
    void doBuildChildren() override;
    std::string getName() override;
};

class IZVTransitionSingle_New : public IZVTransitionSingle, public IZVListedStatechartNode {
public:
    using IZVTransitionSingle::IZVTransitionSingle;
    ~IZVTransitionSingle_New() override;
    IDObject* createMergedElement() override;
    void doBuildChildren() override;
    std::string getName() override;
    bool isRelevant() override { return isListedRelevant(); }
    bool isRebuiltOnMerge() override { return true; }
};

class IZVStaticReactionSingle : public IZVTransitionSingle {
public:
    using IZVTransitionSingle::IZVTransitionSingle;
    ~IZVStaticReactionSingle() override;
    // Copied into the merged state when its side is not the state's.
    IDObject* createMergedElement() override;
    void doBuildChildren() override;
    bool isIncluded() override { return true; }
};

class IZVStaticReactionSingle_New : public IZVTransitionSingle_New {
public:
    using IZVTransitionSingle_New::IZVTransitionSingle_New;
    ~IZVStaticReactionSingle_New() override;
    // The one-sided rule of a diagram's own element; left out, it is taken out of the copy.
    IDObject* createMergedElement() override;
    void doBuildChildren() override;
};
