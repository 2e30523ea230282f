#pragma once
// The row of a statechart's diagram present on one side, with its graphic items in a folder.
#include "gemdi/diagrams/rows/IBrDiagramAggregateSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"

class IBrStateChartDiagramSingle : public IBrDiagramAggregateSingle, public IBrDiagramGraphicsNode {
public:
    using IBrDiagramAggregateSingle::IBrDiagramAggregateSingle;

    void addGraphicItem(std::unique_ptr<IBrNode> item) override { addToFolder(*this, std::move(item)); }
};
