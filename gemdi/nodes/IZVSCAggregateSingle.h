#pragma once
// An element of a statechart on one side.
#include "gemdi/nodes/IZVCollaborationAggregateSingle.h"

class IZVSCAggregateSingle : public IZVCollaborationAggregateSingle {
public:
    IZVSCAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base,
                         IZVTreeNode* diagramNode);
    ~IZVSCAggregateSingle() override;

    IDObject* createMergedElement() override;
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }
    bool isGraphicMergeUnit() override { return false; }

protected:
    // Its own diagram elements, then the link nodes of every reference.
    void buildAggregatesAndReferences();
    // Left out while its statechart is copied from the other side: nothing of it is there to
    // take out (what has its id there is the other side's). Marks the node merged.
    bool isLeftOutOfOtherSidesCopy();
};
