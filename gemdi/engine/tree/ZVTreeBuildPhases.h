#pragma once
// The whole tree built in phases: every node's children by containment first (link nodes and
// the children's equality deferred), then every node's link nodes, then every node's pending
// children from its children's equality. No phase builds a subtree from inside another node's
// build, so each can run on a pool; the result is that of the walk on one thread.
#include <cstdint>

class CZeltaVineManager;
class IZVTreeNode;

namespace ZVTreeBuildPhases {

// Whether this thread builds in the containment phase now (link nodes and equality deferred).
bool deferring();

// Every node of the manager's tree built, children and link nodes, as the walk on one thread
// builds them; statuses are left to the caller's walk. Answers the root (a new one when the tree
// had to be built again on one thread). threads 0: the usable cores; 1: every phase here.
IZVTreeNode* buildWholeTree(CZeltaVineManager& manager, unsigned threads = 0);

// Whole trees built again on one thread in this process (threads that waited on each other).
std::uint64_t serialRebuilds();

} // namespace ZVTreeBuildPhases
