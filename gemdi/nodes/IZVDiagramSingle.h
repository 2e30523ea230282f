/*
 * Declares a diagram node whose decision and merge concern the diagram as a unit.
 */
#pragma once
// A diagram on one side only; merged whole.
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/IZVDiagramHelper.h"

class IZVDiagramSingle : public IZVTNSingle, public IZVDiagramHelper {
public:
    IZVDiagramSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base);
    ~IZVDiagramSingle() override;

    IDObject* createMergedElement() override;
    SZVModification refreshStatus(bool ignoreGraphics) override;
    // The node's own state answers for the subtree; unresolved children do not count.
    bool isResolvedRecursive() override { return isResolved(); }
    void doBuildChildren() override;
};
