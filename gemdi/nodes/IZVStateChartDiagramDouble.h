#pragma once
// A statechart's diagram on both sides: its own diagram elements and the graphic items of its
// chart; the items may be merged graphically in the enhanced statechart merge only.
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "gemdi/nodes/IZVSCAggregateDouble.h"

class IZVStateChartDiagramDouble : public IZVSCAggregateDouble, public IZVDiagramGraphics {
public:
    using IZVSCAggregateDouble::IZVSCAggregateDouble;
    ~IZVStateChartDiagramDouble() override;

    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    // The diagram comes with its statechart: only the children are merged (enhanced merge).
    IDObject* createMergedElement() override;
    void doBuildChildren() override;

    // The statechart's node shows the "Graphical differences" row.
    IZVTreeNode* getOwnerNode() override { return getDiagramNode(); }
};
