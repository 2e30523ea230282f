#pragma once
// The row of a statechart's diagram matched on both sides, with its graphic items in a folder.
#include "gemdi/diagrams/rows/IBrDiagramAggregateDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"

class IBrStateChartDiagramDouble : public IBrDiagramAggregateDouble, public IBrDiagramGraphicsNode {
public:
    using IBrDiagramAggregateDouble::IBrDiagramAggregateDouble;

    void addGraphicItem(std::unique_ptr<IBrNode> item) override { addToFolder(*this, std::move(item)); }
};
