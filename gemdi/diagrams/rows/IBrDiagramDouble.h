#pragma once
// The row of a diagram matched on both sides: the view commands in its menu (not in a stub unit;
// the base only with a base) and its graphic items in a graphics folder.
#include "gemdi/diagrams/rows/IBrDiagramAbsDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramGraphicsNode.h"

class IBrDiagramDouble : public IBrDiagramAbsDouble, public IBrDiagramGraphicsNode {
public:
    using IBrDiagramAbsDouble::IBrDiagramAbsDouble;

    void buildContextMenu(CMenu& menu) override;
    void addGraphicItem(std::unique_ptr<IBrNode> item) override { addToFolder(*this, std::move(item)); }
};
