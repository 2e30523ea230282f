#pragma once
// The merged diagram and its comparison nodes for undo around one graphical merge: what the
// diagram holds before, what the merge placed in it afterwards, and the decisions and merge
// records of the diagram's nodes, so that undo gives back the chart and the tree as they were.
#include <optional>
#include <unordered_set>
#include <vector>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/QlId.h"

class IDObject;

class CZVDiagramUndoRecord {
public:
    // Inside an undoable transaction: records every element of diagram and the states of the
    // nodes below diagramNode (the children built so far; either may be null).
    CZVDiagramUndoRecord(IDObject* diagram, IZVTreeNode* diagramNode);
    CZVDiagramUndoRecord(const CZVDiagramUndoRecord&) = delete;
    CZVDiagramUndoRecord& operator=(const CZVDiagramUndoRecord&) = delete;

    // After the merge: the elements placed since, each below an element that was there, and the
    // node states to give back on undo (and to take again on redo).
    void finish();

    // The nodes below node whose children are built, node first; creates no children.
    static std::vector<IZVTreeNode*> builtSubtree(IZVTreeNode* node);

    // A node's decision, whether it is included, and its graphical-merge record.
    struct NodeState {
        IZVTreeNode* node;
        enumZVMergeSide decision;
        bool included;
        bool automatic;
        std::optional<QlId> record;
        bool sameDecision(const NodeState& other) const
        {
            return decision == other.decision && included == other.included;
        }
    };

private:
    IDObject* m_diagram;
    std::unordered_set<const IDObject*> m_before;
    std::vector<NodeState> m_states;
};
