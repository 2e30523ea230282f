#pragma once
// The pair node of diagrams and statecharts: merged whole (a copy of the decided side's
// diagram) or graphically (the merged diagram the user built in a merge view).
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/nodes/IZVDiagramAbs.h"

class IZVDiagramGraphics;

class IZVDiagramAbsDouble : public IZVTNDouble, public IZVDiagramAbs {
public:
    IZVDiagramAbsDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, const IZVCmpObject& base);
    ~IZVDiagramAbsDouble() override;

    // Not Conflict nor DeletedAndModified, children included; kept per flag.
    bool isAutoMergeable(bool ignoreGraphics) override;
    // An automatic merge takes the whole diagram from the side on which it changed.
    void initDecision(bool automatic, bool ignoreGraphics) override;
    // Its children are decided with the diagram's own automatic-merge answer.
    bool decidesChildrenAlike() const override { return false; }
    SZVModification refreshStatus(bool ignoreGraphics) override;
    bool isAttributeExcludedFromMerge(const std::string& name) override;
    bool isResolvedRecursive() override { return isResolved(); }
    // Not while merged graphically.
    bool isResolvable() override;
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    // The merge has started and the diagram is not in a stub unit; with notify an override may
    // tell the user why not.
    virtual bool canMergeGraphically(bool notify);
    // Builds the merged diagram from the decided side (for a merge view); null without source.
    virtual IDObject* openMergedDiagram();
    virtual IZVDiagramGraphics* getDiagramGraphics() = 0;
    virtual void createMergedDiagramFrom(IDObject* source);

    IZVTreeNode* getNode() override { return this; }

protected:
    // Gives the copy made for a merge view its place in the merge project; nothing here.
    virtual void placeMergedCopy(IDObject*) {}

private:
    FlagCache m_diagramAutoMergeable[2];
};
