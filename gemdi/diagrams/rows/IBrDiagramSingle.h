#pragma once
// The row of a diagram present on one side, with its graphic items in a graphics folder.
#include "gemdi/diagrams/rows/IBrDiagramAbsSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"

class IBrDiagramSingle : public IBrDiagramAbsSingle, public IBrDiagramGraphicsNode {
public:
    using IBrDiagramAbsSingle::IBrDiagramAbsSingle;

    void addGraphicItem(std::unique_ptr<IBrNode> item) override { addToFolder(*this, std::move(item)); }
};
