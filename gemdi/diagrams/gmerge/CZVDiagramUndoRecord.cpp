#include "gemdi/diagrams/gmerge/CZVDiagramUndoRecord.h"

#include <functional>
#include <memory>
#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVMergingGraphically.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Undoer.h"

namespace {

// Pre-order; visit answers whether to go below the element.
void walk(IDObject* element, const std::function<bool(IDObject&)>& visit)
{
    if (!element || !visit(*element)) return;
    for (const auto& child : element->aggregates()) walk(child.get(), visit);
}

using NodeState = CZVDiagramUndoRecord::NodeState;

NodeState stateOf(IZVTreeNode* node)
{
    IZVMergingGraphically* part = IZVMergingGraphically::fromNode(node);
    return {node, node->getMergeDecision(), node->isIncluded(), node->isDecidedAutomatically(),
            part ? part->getRecordId() : std::nullopt};
}

// Gives the nodes their states back. A decision reaches other nodes (a message its items, a
// pair its children), so the nodes are gone over again while one still differs. A diagram's
// own decision is not taken again: it would decide its whole content (or open a merge).
void put(const std::vector<NodeState>& states)
{
    for (int pass = 0; pass < 4; ++pass) {
        bool again = false;
        for (const NodeState& state : states) {
            if (IZVDiagramAbs::fromNode(state.node) || state.sameDecision(stateOf(state.node))) continue;
            again = true;
            state.node->setDecision(state.decision, state.automatic);
            if (state.node->isIncluded() != state.included) state.node->setIncluded(state.included);
        }
        if (!again) break;
    }
    for (const NodeState& state : states)
        if (IZVMergingGraphically* part = IZVMergingGraphically::fromNode(state.node)) part->putRecordId(state.record);
}

// The node states of one merge: the other states, exchanged with the current ones on every
// replay while the tree they were taken from is the manager's.
class NodeStates {
public:
    NodeStates(CZeltaVineManager* manager, std::vector<NodeState> states)
        : m_manager(manager), m_root(manager->getRoot()), m_states(std::move(states))
    {
    }
    void swap()
    {
        // The anchor (the merged diagram) lives as long as its manager; a rebuilt tree has
        // other nodes.
        if (m_manager->getRoot() != m_root) return;
        std::vector<NodeState> now;
        now.reserve(m_states.size());
        for (const NodeState& state : m_states) now.push_back(stateOf(state.node));
        put(m_states);
        m_states = std::move(now);
    }

private:
    CZeltaVineManager* m_manager;
    IZVTreeNode* m_root;
    std::vector<NodeState> m_states;
};

} // namespace

std::vector<IZVTreeNode*> CZVDiagramUndoRecord::builtSubtree(IZVTreeNode* node)
{
    std::vector<IZVTreeNode*> out;
    std::vector<IZVTreeNode*> todo;
    if (node) todo.push_back(node);
    std::unordered_set<IZVTreeNode*> seen;
    while (!todo.empty()) {
        IZVTreeNode* at = todo.back();
        todo.pop_back();
        if (!seen.insert(at).second) continue;
        out.push_back(at);
        if (!at->isChildrenBuilt()) continue;
        IZVChildrenIterator it(at, IZVChildrenIterator::ChildrenAndLinks);
        std::vector<IZVTreeNode*> children;
        for (IZVTreeNode* child = it.first(); child; child = it.next()) children.push_back(child);
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return out;
}

CZVDiagramUndoRecord::CZVDiagramUndoRecord(IDObject* diagram, IZVTreeNode* diagramNode)
    : m_diagram(diagram)
{
    walk(diagram, [this](IDObject& element) {
        m_before.insert(&element);
        Undoer::instance()->recordChange(element);
        return true;
    });
    const std::vector<IZVTreeNode*> nodes = builtSubtree(diagramNode);
    m_states.reserve(nodes.size());
    for (IZVTreeNode* node : nodes) m_states.push_back(stateOf(node));
}

void CZVDiagramUndoRecord::finish()
{
    walk(m_diagram, [this](IDObject& element) {
        if (m_before.count(&element)) return true;
        Undoer::instance()->recordCreation(element);
        return false;
    });
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!m_diagram || !manager || !manager->getRoot()) return;
    // What changed is kept: the state before the merge, given back on undo.
    std::vector<NodeState> changed;
    for (NodeState& before : m_states) {
        const NodeState now = stateOf(before.node);
        if (!now.sameDecision(before) || now.record != before.record) changed.push_back(before);
    }
    if (changed.empty()) return;
    auto states = std::make_shared<NodeStates>(manager, std::move(changed));
    Undoer::instance()->recordAction(*m_diagram, [states] { states->swap(); });
}
