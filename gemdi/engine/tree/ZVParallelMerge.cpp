#include "gemdi/engine/tree/ZVParallelMerge.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "gemdi/engine/compare/ZVOwnedContents.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/ZVPoolTasks.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlWorkPool.h"

namespace {

// Below this many registered nodes threads cost more than they bring.
constexpr std::size_t kPoolNodes = 4096;
constexpr std::size_t kRunsPerThread = 16;

// Scratch marks of the walk.
constexpr std::uint8_t kSerial = 1;   // made by the one-thread walk

std::atomic<bool> g_running{false};
ZVParallelMerge::Figures g_figures;
bool g_everyTree = false;

class Running {
public:
    Running() { g_running = true; }
    ~Running() { g_running = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

bool isTopLevelClass(const IDObject* element)
{
    const auto* cls = qlCast<IClass>(element);
    return cls && cls->name() == IPN::TopLevelClass;
}

// Whether the node makes its element on its own, whatever thread it runs on.
bool makesOwnElement(IZVTreeNode& node)
{
    if (!node.mergesOnAnyThread()) return false;
    if (node.isLinkNode()) return true;
    if (!node.isChildrenBuilt()) return false;   // built by the walk, on this thread
    IDObject* element = node.getLeftElement();
    if (!element) element = node.getRightElement();
    if (!element) return true;
    // The top-level class is its package's default composite; an element merged whole is copied
    // with all it owns.
    return !isTopLevelClass(element) && !ZVOwnedContents::isMergedWhole(element);
}

bool mergeAllowed(CZeltaVineManager& manager)
{
    if (manager.getHashSize() < kPoolNodes && !g_everyTree) return false;
    if (manager.isMode(ZVManagerMode::RoundTrip) || manager.isMode(ZVManagerMode::MergeElementsAPI)) return false;
    if (manager.getOptionalHandler()) return false;
    if (ZVMergePhase::copyingOrGraphical()) return false;
    if (IZVLinkNode::mergesByElement() || IZVTreeNode::putsReferencesByMergedElement()) return false;
    IProject* mergeProject = manager.getMergeProject();
    return mergeProject && !mergeProject->getSwapGUIDsDuringMerge();
}

struct Walk {
    std::vector<IZVTreeNode*> nodes;                          // pre-order, links after children
    std::vector<std::pair<IZVTreeNode*, IZVTreeNode*>> uses;   // (target node, link making it)
};

// Lists the tree, resets every claim and marks what the walk makes on its own thread.
Walk walkTree(IZVTreeNode& root)
{
    Walk walk;
    std::vector<std::pair<IZVTreeNode*, bool>> stack{{&root, false}};   // node, below a serial parent
    while (!stack.empty()) {
        auto [node, serialAbove] = stack.back();
        stack.pop_back();
        walk.nodes.push_back(node);
        node->resetMergeClaim();
        bool serial = serialAbove || !makesOwnElement(*node);
        if (!serial && node->isLinkNode()) {
            bool getsValue = true;
            IZVTreeNode* target = static_cast<IZVLinkNode*>(node)->mergeDependency(getsValue);
            // A value lost is noted in the walk's order.
            if (!getsValue) serial = true;
            if (target) walk.uses.emplace_back(target, node);
        }
        node->setParallelMark(serial ? kSerial : 0);
        // Children whose parent makes them first stay with it.
        const bool apart = !serialAbove && node->mergesChildrenApart();
        const auto& entries = node->getLinks().entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            for (auto l = e->list.rbegin(); l != e->list.rend(); ++l) stack.emplace_back(l->get(), !apart);
        const auto& children = node->getChildren();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(c->get(), !apart);
    }
    std::sort(walk.uses.begin(), walk.uses.end());
    return walk;
}

// A node made on the walk's thread makes its parent and every link to it wait for that walk too.
void spreadSerial(Walk& walk)
{
    std::vector<IZVTreeNode*> pending;
    for (IZVTreeNode* node : walk.nodes)
        if (node->parallelMark() == kSerial) pending.push_back(node);
    auto mark = [&](IZVTreeNode* node) {
        if (!node || node->parallelMark() == kSerial) return;
        node->setParallelMark(kSerial);
        pending.push_back(node);
    };
    while (!pending.empty()) {
        IZVTreeNode* node = pending.back();
        pending.pop_back();
        mark(node->getParent());
        const auto first = std::lower_bound(walk.uses.begin(), walk.uses.end(), std::pair<IZVTreeNode*, IZVTreeNode*>{node, nullptr});
        for (auto it = first; it != walk.uses.end() && it->first == node; ++it) mark(it->second);
    }
}

// The highest nodes that make their elements on the pool, in the walk's order.
std::vector<IZVTreeNode*> subtreeRoots(const Walk& walk)
{
    std::vector<IZVTreeNode*> roots;
    for (IZVTreeNode* node : walk.nodes) {
        if (node->parallelMark() == kSerial) continue;
        IZVTreeNode* parent = node->getParent();
        if (!parent || parent->parallelMark() == kSerial) roots.push_back(node);
    }
    return roots;
}

} // namespace

bool ZVParallelMerge::running() { return g_running.load(std::memory_order_relaxed); }

ZVParallelMerge::Figures ZVParallelMerge::lastFigures() { return g_figures; }

void ZVParallelMerge::setEveryTreeForTests(bool on) { g_everyTree = on; }

void ZVParallelMerge::createSubtrees(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads)
{
    g_figures = {};
    if (threads == 0) threads = QlWorkPool::usableCores();
    if (threads < 2 || !mergeAllowed(manager) || root.includesMoreWhenMerged()) return;
    // Settings read on first use are read here, before threads share them.
    (void)IZVTreeNode::isReverseDiffOrder();
    (void)manager.isOrderSignificant(nullptr);
    Walk walk = walkTree(root);
    spreadSerial(walk);
    const std::vector<IZVTreeNode*> roots = subtreeRoots(walk);
    g_figures = {walk.nodes.size(), roots.size()};
    if (roots.empty()) return;
    QlWorkPool pool(threads);
    // Runs of neighbouring subtrees, several per thread so that the threads end together; a
    // subtree another run's references reach first is made by that run.
    const std::size_t chunk = std::max<std::size_t>(1, roots.size() / (std::size_t(pool.threads()) * kRunsPerThread));
    const std::size_t runs = (roots.size() + chunk - 1) / chunk;
    const ZVBuildClaims::Pass pass(pool.threads());
    const Running running;
    ZVPoolTasks::run(pool, runs, [&](std::size_t run, unsigned worker) {
        ZVBuildClaims::enterWorker(worker);
        struct Leave {
            ~Leave() { ZVBuildClaims::leaveWorker(); }
        } leave;
        const std::size_t end = std::min(roots.size(), (run + 1) * chunk);
        for (std::size_t i = run * chunk; i < end; ++i) roots[i]->createMergedElement();
    });
}
