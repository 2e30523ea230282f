#include "gemdi/engine/tree/ZVTreeBuildPhases.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/ZVPoolTasks.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlWorkPool.h"

namespace {

thread_local bool t_deferring = false;
std::atomic<std::uint64_t> g_serialRebuilds{0};
bool g_everyTree = false;
ZVTreeBuildPhases::Figures g_lastFigures;

class Deferring {
public:
    explicit Deferring(bool on = true) : m_was(t_deferring) { t_deferring = on; }
    ~Deferring() { t_deferring = m_was; }
    Deferring(const Deferring&) = delete;
    Deferring& operator=(const Deferring&) = delete;

private:
    bool m_was;
};

// Trees smaller than this build on the calling thread: starting the pool's threads (about 0.1 ms)
// costs more than the later phases' share of a few thousand nodes (about 3 microseconds each).
constexpr std::size_t kPoolNodes = 4096;
// The first levels are built on the calling thread until they hold this many subtrees per
// thread, so that the pool's threads have enough to share out.
constexpr std::size_t kSubtreesPerThread = 64;

// Diagrams and statecharts look up the nodes of the elements they show while their children are
// built, and their rows follow from the order of their own build: the calling thread builds each
// of them whole, as the walk on one thread does, once everything else is there.
bool buildsOnCallingThread(IZVTreeNode* node)
{
    IDObject* element = node->getNodeElement();
    return qlIsA<IVeryAbsDiagram>(element);
}

// The nodes below a root (link nodes left out) in pre-order, and where each one's subtree ends
// in that order.
struct PreOrder {
    std::vector<IZVTreeNode*> nodes;
    std::vector<std::uint32_t> end;
};

// Appends the subtree of top to order in pre-order (link nodes left out), building the children
// by containment of every node not built yet. enter(node, index) is asked first at each node
// listed: false when the walk is not to go below it (it may append the rest of its subtree itself).
template <typename Enter>
void walkPreOrder(IZVTreeNode* top, PreOrder& order, const Enter& enter)
{
    struct Frame {
        std::uint32_t index;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto list = [&](IZVTreeNode* node) {
        const auto index = std::uint32_t(order.nodes.size());
        order.nodes.push_back(node);
        order.end.push_back(0);
        if (!enter(node, index)) {
            order.end[index] = std::uint32_t(order.nodes.size());
            return;
        }
        node->buildChildren();
        stack.push_back({index, 0});
    };
    list(top);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& children = order.nodes[frame.index]->getChildren();
        if (frame.next < children.size()) {
            IZVTreeNode* child = children[frame.next++].get();
            if (!child->isLinkNode()) list(child);
            continue;
        }
        order.end[frame.index] = std::uint32_t(order.nodes.size());
        stack.pop_back();
    }
}

// A subtree the pool listed ahead: its nodes from its top on, where each one's subtree ends
// (counted from the top), and where the nodes the calling thread builds whole stand in it.
struct ListedSubtree {
    PreOrder order;
    std::vector<std::uint32_t> wholes;
};
using ListedSubtrees = std::unordered_map<const IZVTreeNode*, ListedSubtree>;

void buildWhole(IZVTreeNode* node)
{
    const Deferring whole(false);
    node->isEqual(false);   // builds the subtree as the walk on one thread does
}

// The children by containment of every node not built yet, each node before its children are
// listed; the walk's order is the result's. The subtrees listed ahead are put in their places.
PreOrder buildContainment(IZVTreeNode* root, ListedSubtrees* listed)
{
    const Deferring deferring;
    PreOrder order;
    walkPreOrder(root, order, [&](IZVTreeNode* node, std::uint32_t index) {
        if (buildsOnCallingThread(node)) {
            buildWhole(node);
            return false;
        }
        if (!listed) return true;
        const auto it = listed->find(node);
        if (it == listed->end()) return true;
        const PreOrder& ahead = it->second.order;
        order.nodes.insert(order.nodes.end(), ahead.nodes.begin() + 1, ahead.nodes.end());
        for (std::size_t i = 1; i < ahead.end.size(); ++i) order.end.push_back(ahead.end[i] + index);
        for (std::uint32_t at : it->second.wholes) buildWhole(ahead.nodes[at]);
        return false;
    });
    return order;
}

// Builds the node's children by containment, unless the calling thread builds it whole later,
// and lists them (link nodes left out).
void buildAndList(IZVTreeNode* node, std::vector<IZVTreeNode*>& out)
{
    if (buildsOnCallingThread(node)) return;
    node->buildChildren();
    for (const auto& child : node->getChildren())
        if (!child->isLinkNode()) out.push_back(child.get());
}

// Containment of the subtrees below the first levels, each listed in the walk's order, ahead of
// the walk that puts them together. False when two threads' builds waited on each other: the
// tree is then not trusted.
bool prebuildContainment(CZeltaVineManager& manager, IZVTreeNode* root, QlWorkPool& pool, ListedSubtrees& listed)
{
    std::vector<IZVTreeNode*> level{root};
    {
        const Deferring deferring;
        // Tests' small trees: as soon as there are two subtrees to share out.
        const std::size_t enough = g_everyTree ? 2 : kSubtreesPerThread * pool.threads();
        for (int depth = 0; depth < 8 && !level.empty() && level.size() < enough; ++depth) {
            std::vector<IZVTreeNode*> next;
            for (IZVTreeNode* node : level) buildAndList(node, next);
            level.swap(next);
        }
    }
    struct SharedRegistry {
        explicit SharedRegistry(CZeltaVineManager& m) : manager(m) { manager.shareRegistry(); }
        ~SharedRegistry() { manager.endSharingRegistry(); }
        CZeltaVineManager& manager;
    } sharedRegistry(manager);
    std::vector<ListedSubtree> ahead(level.size());
    const ZVBuildClaims::Pass pass(pool.threads());
    const std::uint64_t buildsBefore = IZVTreeNode::childrenBuildCount();
    ZVPoolTasks::run(pool, level.size(), [&](std::size_t i, unsigned worker) {
        const Deferring deferring;
        ZVBuildClaims::enterWorker(worker);
        struct Leave {
            ~Leave() { ZVBuildClaims::leaveWorker(); }
        } leave;
        ListedSubtree& subtree = ahead[i];
        walkPreOrder(level[i], subtree.order, [&](IZVTreeNode* node, std::uint32_t index) {
            if (!buildsOnCallingThread(node)) return true;
            subtree.wholes.push_back(index);
            return false;
        });
    });
    g_lastFigures.builtOnPool = IZVTreeNode::childrenBuildCount() - buildsBefore;
    for (std::size_t i = 0; i < level.size(); ++i) listed.emplace(level[i], std::move(ahead[i]));
    return !ZVBuildClaims::cycleSeen();
}

// Runs each(node) for every node of the order, by chunks of the given size on the pool (on this
// thread without one).
template <typename Each>
void forChunks(const PreOrder& order, QlWorkPool* pool, std::size_t size, const Each& each)
{
    const std::size_t chunks = (order.nodes.size() + size - 1) / size;
    auto chunk = [&](std::size_t c, unsigned) {
        const std::size_t last = std::min(order.nodes.size(), (c + 1) * size);
        for (std::size_t i = c * size; i < last; ++i) each(order.nodes[i]);
    };
    if (!pool) {
        for (std::size_t c = 0; c < chunks; ++c) chunk(c, 0);
        return;
    }
    ZVPoolTasks::run(*pool, chunks, chunk);
}

void buildLinkNodes(const PreOrder& order, QlWorkPool* pool)
{
    forChunks(order, pool, 256, [](IZVTreeNode* node) { node->buildDeferredLinkNodes(); });
}

// each(node) for every node of the order, deepest first: subtrees of at most a share of the
// nodes each on the pool, the nodes above them after, on this thread.
template <typename Each>
void bottomUp(const PreOrder& order, QlWorkPool* pool, const Each& each)
{
    const std::size_t count = order.nodes.size();
    auto range = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = last; i-- > first;) each(order.nodes[i]);
    };
    if (!pool) {
        range(0, count);
        return;
    }
    const std::size_t share = std::max<std::size_t>(64, count / (16 * std::size_t(pool->threads())));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subtrees;
    std::vector<std::uint32_t> above;
    for (std::size_t i = 0; i < count;) {
        if (order.end[i] - i <= share) {
            subtrees.emplace_back(std::uint32_t(i), order.end[i]);
            i = order.end[i];
        } else {
            above.push_back(std::uint32_t(i));
            ++i;
        }
    }
    ZVPoolTasks::run(*pool, subtrees.size(), [&](std::size_t s, unsigned) { range(subtrees[s].first, subtrees[s].second); });
    for (std::size_t i = above.size(); i-- > 0;) each(order.nodes[above[i]]);
}

// Equality bottom-up.
void markPending(const PreOrder& order, QlWorkPool* pool)
{
    bottomUp(order, pool, [](IZVTreeNode* node) { node->markDeferredChildrenPending(); });
}

// Statuses bottom-up: a node's combined status folds in its children's and links', which are
// then there.
void workOutStatuses(const PreOrder& order, QlWorkPool* pool, bool ignoreGraphics)
{
    bottomUp(order, pool, [ignoreGraphics](IZVTreeNode* node) {
        IZVChildrenIterator links(node, IZVChildrenIterator::LinksOnly);
        for (IZVTreeNode* link = links.first(); link; link = links.next()) link->getStatus(ignoreGraphics);
        node->getCombinedStatus(ignoreGraphics);
    });
}

// What the phases deferred, freed once they have all run, while no thread allocates.
void releaseDeferred(const PreOrder& order, QlWorkPool* pool)
{
    forChunks(order, pool, 4096, [](IZVTreeNode* node) { node->releaseDeferred(); });
}

std::size_t buildPhases(IZVTreeNode* root, QlWorkPool* pool, bool equalityOnPool, ListedSubtrees* listed,
                        ZVTreeBuildPhases::StatusesAhead statuses)
{
    const PreOrder order = buildContainment(root, listed);
    buildLinkNodes(order, pool);
    markPending(order, equalityOnPool ? pool : nullptr);
    releaseDeferred(order, pool);
    if (statuses != ZVTreeBuildPhases::StatusesAhead::None)
        workOutStatuses(order, equalityOnPool ? pool : nullptr,
                        statuses == ZVTreeBuildPhases::StatusesAhead::IgnoringGraphics);
    return order.nodes.size();
}

} // namespace

bool ZVTreeBuildPhases::deferring() { return t_deferring; }

std::uint64_t ZVTreeBuildPhases::serialRebuilds() { return g_serialRebuilds; }

ZVTreeBuildPhases::Figures ZVTreeBuildPhases::lastFigures() { return g_lastFigures; }

void ZVTreeBuildPhases::setEveryTreeForTests(bool on) { g_everyTree = on; }

IZVTreeNode* ZVTreeBuildPhases::buildWholeTree(CZeltaVineManager& manager, unsigned threads, StatusesAhead statuses)
{
    IZVTreeNode* root = manager.getRoot();
    if (!root) return nullptr;
    if (threads == 0) threads = QlWorkPool::usableCores();
    std::unique_ptr<QlWorkPool> pool;
    if (threads > 1 && (g_everyTree || manager.getHashSize() >= kPoolNodes))
        pool = std::make_unique<QlWorkPool>(threads);
    g_lastFigures = {};
    ListedSubtrees listed;
    if (pool && !prebuildContainment(manager, root, *pool, listed)) {
        // Builds that waited on each other in a cycle answered as one thread would not have: the
        // tree is built again, on this thread.
        ++g_serialRebuilds;
        pool.reset();
        listed.clear();
        root = manager.createRoot();
        if (!root) return nullptr;
    }
    // A row changed on both sides may ask the text-merge program while it is compared: those
    // comparisons stay on this thread, in the walk's order.
    const bool equalityOnPool = pool && !manager.isTextZeltaVineEnabled();
    g_lastFigures.nodes = buildPhases(root, pool.get(), equalityOnPool, pool ? &listed : nullptr, statuses);
    manager.noteWholeTreeBuilt();
    return root;
}
