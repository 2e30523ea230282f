/*
 * Declares the node that merges a one-sided statechart and then answers its elements' lookups into
 * the merged copy. Lookups search the indexed copy once createMergedElement has applied it, and
 * otherwise ask the merge project for the counterpart.
 */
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
    void doBuildChildren() override;
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }
    IZVTreeNode* getNode() override { return this; }
    IDObject* findMergedCopy(const IDObject* element) override
    {
        return findInMergedCopy(element, m_mergedElement, m_applied);
    }
    void forgetMergedCopy(const IDObject* element) override { forgetInMergedCopy(element); }
    // Answers true for either side until a merge is applied, and afterwards too if no copy side
    // was recorded.
    bool mergedCopyHolds(std::uint32_t side) override { return copyHolds(side, m_mergedElement, m_applied); }

    // False beside an included one-sided sibling statechart.
    bool canBeIncluded();
};
