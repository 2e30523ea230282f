#pragma once
// A statechart's diagram on one side.
#include "gemdi/nodes/IZVSCAggregateSingle.h"

class IZVStateChartDiagramSingle : public IZVSCAggregateSingle {
public:
    using IZVSCAggregateSingle::IZVSCAggregateSingle;
    ~IZVStateChartDiagramSingle() override;

    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    void doBuildChildren() override;
};

// Gives a graphic-item child the statechart merge mode's graphical-merge flag.
void markStateChartGraphicChild(IZVTreeNode* child);
