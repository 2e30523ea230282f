#pragma once
// A diagram on both sides: its model-element children, the graphic items of its chart as
// graphic-item nodes, and the "Graphical differences" row.
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "gemdi/nodes/IZVDiagramHelper.h"

class IAbsDiagram;

class IZVDiagramDouble : public IZVDiagramAbsDouble, public IZVDiagramHelper, public IZVDiagramGraphics {
public:
    IZVDiagramDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base);
    ~IZVDiagramDouble() override;

    // Graphic pairs of items showing elements of two nodes are split first.
    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    bool isLeftTaken() override { return m_decision != enumZVMergeSide::TakeRight; }
    bool canMergeAttributes() override { return false; }
    void doBuildChildren() override;
    IZVDiagramGraphics* getDiagramGraphics() override { return this; }
    // The diagram's collaboration node, then its graphic-item nodes.
    virtual void buildGraphicNodes();

    IZVTreeNode* getOwnerNode() override { return this; }

protected:
    // Directly under the merge project, outside its default package (which the result keeps).
    void placeMergedCopy(IDObject* copy) override;

private:
    // A graphically merged diagram in a saved result names the decided side's default package.
    void rebindDefaultPackage(IAbsDiagram* merged);
};
