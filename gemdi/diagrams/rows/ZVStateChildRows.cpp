/*
 * Registers a callback that gives the browser's child iterator a state node's sub-state and
 * transition lists.
 */
#include "gemdi/diagrams/rows/ZVStateChildRows.h"

#include "gemdi/browser/rows/IDBrowserChildrenIterator.h"
#include "gemdi/nodes/IZVStateAbs_New.h"

namespace {
void stateLists(IZVTreeNode* node, const std::vector<IZVTreeNode*>*& subStates,
                const std::vector<IZVTreeNode*>*& transitions)
{
    const IZVStateAbs_New* state = IZVStateAbs_New::fromNode(node);
    // Without a state both lists become null, so no earlier pointers stay in the caller's
    // variables.
    subStates = state ? state->getSubStateNodes() : nullptr;
    transitions = state ? state->getTransitionNodes() : nullptr;
}
} // namespace

void installStateChildRows() { IDBrowserChildrenIterator::setStateListsSource(&stateLists); }
