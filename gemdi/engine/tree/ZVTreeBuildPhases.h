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

// The statuses a whole-tree build works out ahead, for a caller that asks them of every node next.
enum class StatusesAhead { None, WithGraphics, IgnoringGraphics };

// Every node of the manager's tree built, children and link nodes, as the walk on one thread
// builds them, and the statuses asked for worked out (each node's own and combined). Answers the
// root (a new one when the tree had to be built again on one thread). threads 0: the usable
// cores; 1: every phase here.
IZVTreeNode* buildWholeTree(CZeltaVineManager& manager, unsigned threads = 0,
                            StatusesAhead statuses = StatusesAhead::None);

// Whole trees built again on one thread in this process (threads that waited on each other).
std::uint64_t serialRebuilds();

// The last whole-tree build: the nodes it walked, and the children builds the pool's threads made.
struct Figures {
    std::uint64_t nodes = 0;
    std::uint64_t builtOnPool = 0;
};
Figures lastFigures();

// Tests: trees of any size build on the pool, so that small cases take that path too.
void setEveryTreeForTests(bool on);

} // namespace ZVTreeBuildPhases
