#pragma once
// An element of a statechart on both sides (state, transition, swim lane, diagram): in legacy
// merge its shown values are written into its counterpart in the statechart copy.
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"

class IZVSCAggregateDouble : public IZVCollaborationAggregateDouble {
public:
    IZVSCAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                         IZVTreeNode* diagramNode);
    ~IZVSCAggregateDouble() override;

    IDObject* createMergedElement() override;
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }
    // Inside its statechart, as any element of one.
    bool isInStatechart() override { return IZVTreeNode::isInStatechart(); }
    // Its references and attributes are updated, its children merged one by one.
    bool isGraphicMergeUnit() override { return false; }
    // The taken side's counterpart in the merge project with this node's shown values; null without one.
    virtual IDObject* mergeAttributesIntoCounterpart();

protected:
    // The children of an element merged as a whole part of its statechart: its own diagram
    // elements, then the link nodes of every reference.
    void buildAggregatesAndReferences();
};
