#pragma once
// Swim lanes of a statechart (activity graphs), on both sides and on one.
#include "gemdi/nodes/IZVSCAggregateDouble.h"
#include "gemdi/nodes/IZVSCAggregateSingle.h"

class IZVSwimLaneDouble : public IZVSCAggregateDouble {
public:
    using IZVSCAggregateDouble::IZVSCAggregateDouble;
    ~IZVSwimLaneDouble() override;
    IDObject* createMergedElement() override;
    void doBuildChildren() override;
};

class IZVSwimLaneSingle : public IZVSCAggregateSingle {
public:
    using IZVSCAggregateSingle::IZVSCAggregateSingle;
    ~IZVSwimLaneSingle() override;
    IDObject* createMergedElement() override;
    void doBuildChildren() override;
};
