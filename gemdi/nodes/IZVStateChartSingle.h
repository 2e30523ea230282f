#pragma once
// A statechart on one side.
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVStateChartHelper.h"

class IZVStateChartSingle : public IZVTNSingle, private IZVStateChartHelper, public IZVDiagramAbs {
public:
    using IZVTNSingle::IZVTNSingle;
    ~IZVStateChartSingle() override;

    IDObject* createMergedElement() override;
    SZVModification refreshStatus(bool ignoreGraphics) override;
    bool isResolvedRecursive() override { return isResolved(); }
    void buildChildren() override;
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }
    IZVTreeNode* getNode() override { return this; }

    // False beside an included one-sided sibling statechart.
    bool canBeIncluded();
};
