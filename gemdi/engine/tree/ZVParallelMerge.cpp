#include "gemdi/engine/tree/ZVParallelMerge.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/engine/compare/ZVOwnedContents.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/merge/CZVMergedIds.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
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
constexpr std::uint8_t kDeferred = 2;   // a link whose value is put by finish
constexpr std::uint8_t kWaiting = 3;    // an element whose references finish puts again
constexpr std::uint32_t kNoRun = UINT32_MAX;      // made by the walk
constexpr std::uint32_t kNoParent = UINT32_MAX;   // the root

std::atomic<bool> g_running{false};
std::atomic<bool> g_deferring{false};   // while the pool makes subtrees
ZVParallelMerge::Figures g_figures;
bool g_everyTree = false;
// From createSubtrees to finish: the pool, the owners whose links wait (in the walk's order) and
// the nodes the walk makes.
std::unique_ptr<QlWorkPool> g_pool;
std::vector<IZVTreeNode*> g_waitingOwners;
std::vector<IZVTreeNode*> g_serialNodes;

class Running {
public:
    explicit Running(bool deferring) { g_deferring = deferring; g_running = true; }
    ~Running() { g_running = false; g_deferring = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

// Runs task(i) for i in [0, count) on the pool as its workers, nodes claiming what they make.
template <typename Task>
void runClaiming(QlWorkPool& pool, std::size_t count, bool deferring, const Task& task)
{
    const ZVBuildClaims::Pass pass(pool.threads());
    const Running running(deferring);
    ZVPoolTasks::run(pool, count, [&](std::size_t i, unsigned worker) {
        ZVBuildClaims::enterWorker(worker);
        struct Leave {
            ~Leave() { ZVBuildClaims::leaveWorker(); }
        } leave;
        task(i);
    });
}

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

// The tree in pre-order (links after a node's children), with the facts of each node kept
// beside it by position, so that the passes after the walk read small arrays, not the nodes.
struct Walk {
    std::vector<IZVTreeNode*> nodes;
    std::vector<std::uint32_t> parent;   // position of the parent, kNoParent for the root
    std::vector<std::uint8_t> serial;    // 1: the walk makes it
    std::vector<std::pair<IZVTreeNode*, std::uint32_t>> uses;   // (target node, link's position)
    std::size_t elements = 0;            // nodes other than link nodes
};

// A subtree the first levels' walk leaves to the pool: where it goes in that walk's list (before
// the node listed there), its parent's place in that list and whether a node above it makes it.
struct Hole {
    IZVTreeNode* top;
    std::uint32_t at;
    std::uint32_t parent;
    bool serialAbove;
};

// Appends top's subtree to the walk in pre-order, resetting every claim and marking what the walk
// makes on its own thread; each node keeps its place in the walk (parallelIndex). With holes
// given, the subtrees depth levels below top are left out and listed there instead.
void walkInto(Walk& walk, IZVTreeNode* top, std::uint32_t topParent, bool topSerialAbove, int depth,
              std::vector<Hole>* holes)
{
    struct Entry {
        IZVTreeNode* node;
        std::uint32_t parent;
        bool serialAbove;
        int depth;
    };
    std::vector<Entry> stack{{top, topParent, topSerialAbove, 0}};
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        IZVTreeNode* node = entry.node;
        if (holes && entry.depth == depth) {
            holes->push_back({node, std::uint32_t(walk.nodes.size()), entry.parent, entry.serialAbove});
            continue;
        }
        const auto at = std::uint32_t(walk.nodes.size());
        walk.nodes.push_back(node);
        walk.parent.push_back(entry.parent);
        node->resetMergeClaim();
        node->setParallelMark(0);
        node->setParallelIndex(at);
        bool serial = entry.serialAbove || !makesOwnElement(*node);
        const bool link = node->isLinkNode();
        if (!link) ++walk.elements;
        if (!serial && link) {
            bool getsValue = true;
            IZVTreeNode* target = static_cast<IZVLinkNode*>(node)->mergeDependency(getsValue);
            // A value lost is noted in the walk's order.
            if (!getsValue) serial = true;
            if (target) walk.uses.emplace_back(target, at);
        }
        walk.serial.push_back(serial ? 1 : 0);
        // Children whose parent makes them first stay with it.
        const bool apart = !entry.serialAbove && node->mergesChildrenApart();
        const int below = entry.depth + 1;
        const auto& entries = node->getLinks().entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            for (auto l = e->list.rbegin(); l != e->list.rend(); ++l) stack.push_back({l->get(), at, !apart, below});
        const auto& children = node->getChildren();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back({c->get(), at, !apart, below});
    }
}

// The whole tree's walk: the first levels on this thread, the subtrees below them a task each on
// the pool, put together in the one-thread walk's order.
Walk walkTree(IZVTreeNode& root, QlWorkPool& pool)
{
    Walk top;
    std::vector<Hole> holes;
    for (int depth = 1; depth <= 8; ++depth) {
        top = Walk{};
        holes.clear();
        walkInto(top, &root, kNoParent, false, depth, &holes);
        if (holes.empty() || holes.size() >= std::size_t(pool.threads()) * kRunsPerThread) break;
    }
    if (holes.empty()) return top;
    std::vector<Walk> below(holes.size());
    ZVPoolTasks::run(pool, holes.size(), [&](std::size_t i, unsigned) {
        walkInto(below[i], holes[i].top, kNoParent, holes[i].serialAbove, 0, nullptr);
    });
    Walk walk;
    std::size_t total = top.nodes.size();
    for (const Walk& part : below) total += part.nodes.size();
    walk.nodes.reserve(total);
    walk.parent.reserve(total);
    walk.serial.reserve(total);
    std::vector<std::uint32_t> placeOf(top.nodes.size());   // a first levels' node's place in the walk
    std::vector<std::uint32_t> offsets(holes.size());
    auto mapParent = [&](std::uint32_t parent) { return parent == kNoParent ? kNoParent : placeOf[parent]; };
    std::size_t hole = 0;
    for (std::uint32_t i = 0; i <= top.nodes.size(); ++i) {
        for (; hole < holes.size() && holes[hole].at == i; ++hole) {
            const Walk& part = below[hole];
            const auto offset = std::uint32_t(walk.nodes.size());
            offsets[hole] = offset;
            walk.nodes.insert(walk.nodes.end(), part.nodes.begin(), part.nodes.end());
            walk.parent.push_back(mapParent(holes[hole].parent));
            for (std::size_t j = 1; j < part.parent.size(); ++j) walk.parent.push_back(part.parent[j] + offset);
            walk.serial.insert(walk.serial.end(), part.serial.begin(), part.serial.end());
            for (const auto& [target, at] : part.uses) walk.uses.emplace_back(target, at + offset);
            walk.elements += part.elements;
        }
        if (i == top.nodes.size()) break;
        placeOf[i] = std::uint32_t(walk.nodes.size());
        top.nodes[i]->setParallelIndex(placeOf[i]);
        walk.nodes.push_back(top.nodes[i]);
        walk.parent.push_back(mapParent(top.parent[i]));
        walk.serial.push_back(top.serial[i]);
        walk.elements += top.nodes[i]->isLinkNode() ? 0 : 1;
    }
    // The first levels' uses at their places, and all in the walk's order (a link's place is its own).
    for (const auto& [target, at] : top.uses) walk.uses.emplace_back(target, placeOf[at]);
    std::sort(walk.uses.begin(), walk.uses.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ZVPoolTasks::run(pool, holes.size(), [&](std::size_t i, unsigned) {
        const std::vector<IZVTreeNode*>& nodes = below[i].nodes;
        for (std::size_t j = 0; j < nodes.size(); ++j) nodes[j]->setParallelIndex(offsets[i] + std::uint32_t(j));
    });
    return walk;
}

// A node made on the walk's thread makes its parent wait for that walk too. A parent comes
// before its children, so one pass from the end reaches the root.
void spreadSerial(Walk& walk)
{
    for (std::size_t i = walk.nodes.size(); i-- > 1;)
        if (walk.serial[i] && walk.parent[i] != kNoParent) walk.serial[walk.parent[i]] = 1;
}

// The highest nodes that make their elements on the pool, in the walk's order.
std::vector<std::uint32_t> subtreeRoots(const Walk& walk)
{
    std::vector<std::uint32_t> roots;
    for (std::uint32_t i = 0; i < walk.nodes.size(); ++i)
        if (!walk.serial[i] && (walk.parent[i] == kNoParent || walk.serial[walk.parent[i]])) roots.push_back(i);
    return roots;
}

// The run that makes each node (kNoRun: the walk): a subtree's nodes follow its root in the walk.
std::vector<std::uint32_t> runsOf(const Walk& walk, const std::vector<std::uint32_t>& roots, std::size_t chunk)
{
    std::vector<std::uint32_t> runs(walk.nodes.size(), kNoRun);
    std::size_t next = 0;
    std::uint32_t run = kNoRun;
    for (std::uint32_t i = 0; i < walk.nodes.size(); ++i) {
        if (next < roots.size() && i == roots[next]) run = std::uint32_t(next++ / chunk);
        if (!walk.serial[i]) runs[i] = run;
    }
    return runs;
}

// Links whose target another run or the walk makes wait for finish, so that no run waits for
// another. Gives their owners, each once, in the walk's order.
std::vector<IZVTreeNode*> deferLinks(const Walk& walk, const std::vector<std::uint32_t>& runs)
{
    std::vector<IZVTreeNode*> owners;
    for (const auto& [target, link] : walk.uses) {
        if (walk.serial[link]) continue;
        const std::uint32_t targetAt = target->parallelIndex();
        const bool inWalk = targetAt < walk.nodes.size() && walk.nodes[targetAt] == target;
        if (inWalk && runs[targetAt] == runs[link]) continue;
        walk.nodes[link]->setParallelMark(kDeferred);
        IZVTreeNode* owner = walk.nodes[walk.parent[link]];
        if (owner->parallelMark() == kWaiting) continue;
        owner->setParallelMark(kWaiting);
        owners.push_back(owner);
    }
    return owners;
}

} // namespace

bool ZVParallelMerge::running() { return g_running.load(std::memory_order_relaxed); }

bool ZVParallelMerge::defers(const IZVTreeNode& link)
{
    return g_deferring.load(std::memory_order_relaxed) && link.parallelMark() == kDeferred;
}

ZVParallelMerge::Figures ZVParallelMerge::lastFigures() { return g_figures; }

void ZVParallelMerge::setEveryTreeForTests(bool on) { g_everyTree = on; }

void ZVParallelMerge::createSubtrees(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads)
{
    g_figures = {};
    g_waitingOwners.clear();
    g_serialNodes.clear();
    g_pool.reset();
    if (threads == 0) threads = QlWorkPool::usableCores();
    if (threads < 2 || !mergeAllowed(manager) || root.includesMoreWhenMerged()) return;
    // Settings read on first use are read here, before threads share them.
    (void)IZVTreeNode::isReverseDiffOrder();
    (void)manager.isOrderSignificant(nullptr);
    auto walkPool = std::make_unique<QlWorkPool>(threads);
    Walk walk = walkTree(root, *walkPool);
    spreadSerial(walk);
    const std::vector<std::uint32_t> roots = subtreeRoots(walk);
    g_figures = {walk.nodes.size(), roots.size()};
    if (roots.empty()) return;
    // The merge project's id index grows once, not while the walk places the subtrees.
    if (IProject* mergeProject = manager.getMergeProject())
        mergeProject->idManager().reserve(mergeProject->idManager().size() + walk.elements);
    g_pool = std::move(walkPool);
    QlWorkPool& pool = *g_pool;
    // Runs of neighbouring subtrees, several per thread so that the threads end together.
    const std::size_t chunk = std::max<std::size_t>(1, roots.size() / (std::size_t(pool.threads()) * kRunsPerThread));
    const std::size_t runs = (roots.size() + chunk - 1) / chunk;
    g_waitingOwners = deferLinks(walk, runsOf(walk, roots, chunk));
    for (std::uint32_t i = 0; i < walk.nodes.size(); ++i)
        if (walk.serial[i]) g_serialNodes.push_back(walk.nodes[i]);
    runClaiming(pool, runs, true, [&](std::size_t run) {
        const std::size_t end = std::min(roots.size(), (run + 1) * chunk);
        for (std::size_t i = run * chunk; i < end; ++i) walk.nodes[roots[i]]->createMergedElement();
    });
}

namespace {

// A walk's first levels as split(depth, steps, subtrees) lists them down to depth, from
// firstDepth on until they give every thread several subtrees (tests' small trees: two).
template <typename Step, typename Split>
std::vector<Step> splitFirstLevels(unsigned threads, int firstDepth, const Split& split)
{
    std::vector<Step> steps;
    const std::size_t enough = g_everyTree ? 2 : std::size_t(threads) * kRunsPerThread;
    for (int depth = firstDepth; depth <= 8; ++depth) {
        steps.clear();
        std::size_t subtrees = 0;
        split(depth, steps, subtrees);
        if (subtrees == 0 || subtrees >= enough) break;
    }
    return steps;
}

// read(step, found) on the pool for each step that tops a subtree; what each found, in order.
// shareTree as ZVPoolTasks::run takes it.
template <typename Found, typename Step, typename IsSubtree, typename Read>
std::vector<Found> readSubtrees(const std::vector<Step>& steps, unsigned threads, const IsSubtree& isSubtree,
                                const Read& read, bool shareTree)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (isSubtree(steps[i])) at.push_back(i);
    std::vector<Found> found(at.size());
    if (!at.empty()) {
        QlWorkPool pool(threads);
        ZVPoolTasks::run(pool, at.size(), [&](std::size_t i, unsigned) { read(steps[at[i]], found[i]); }, shareTree);
    }
    return found;
}

// A walk's first levels in pre-order, down to where they give every thread several subtrees:
// each step a node of those levels that the walk enters (enters(node)) or the top of a subtree
// below them.
struct Step {
    IZVTreeNode* node;
    bool subtree;
};

template <typename Enters>
void splitWalk(IZVTreeNode* node, int depth, const Enters& enters, std::vector<Step>& steps, std::size_t& subtrees)
{
    if (depth == 0) {
        steps.push_back({node, true});
        ++subtrees;
        return;
    }
    if (!enters(node)) return;
    steps.push_back({node, false});
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) splitWalk(child, depth - 1, enters, steps, subtrees);
}

template <typename Enters>
std::vector<Step> firstLevels(IZVTreeNode& root, unsigned threads, const Enters& enters)
{
    return splitFirstLevels<Step>(threads, 1, [&](int depth, std::vector<Step>& out, std::size_t& n) {
        splitWalk(&root, depth, enters, out, n);
    });
}

// Runs read(top, found) on the pool for each subtree of steps, found kept by subtree; then, on
// this thread, take(step) for each node of the first levels and take(found) for each subtree,
// in the walk's order.
template <typename Found, typename Read, typename TakeNode, typename TakeFound>
void readOnPoolTakeInOrder(const std::vector<Step>& steps, unsigned threads, const Read& read, const TakeNode& takeNode,
                           const TakeFound& takeFound)
{
    // Links read their targets, which may lie in another subtree.
    const auto found = readSubtrees<Found>(
        steps, threads, [](const Step& step) { return step.subtree; },
        [&](const Step& step, Found& out) { read(step.node, out); }, true);
    for (std::size_t i = 0, next = 0; i < steps.size(); ++i) {
        if (steps[i].subtree)
            takeFound(found[next++]);
        else
            takeNode(steps[i].node);
    }
}

// The shown ids of a subtree's nodes that keep one, in makeUniqueIds' order: one text after
// another, each node with where its text ends.
struct ShownIds {
    std::string texts;
    std::vector<std::pair<IZVTreeNode*, std::size_t>> ends;
};

void collectShownIds(IZVTreeNode* node, ShownIds& out, std::string& id)
{
    id.clear();
    if (!node->mergedIdShown(id)) return;
    out.texts += id;
    out.ends.emplace_back(node, out.texts.size());
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) collectShownIds(child, out, id);
}

// The included links of a subtree whose targets are not in the merge when the pool reads them,
// in applyRecursive's order. Inclusion only grows while applyRecursive runs, so no other link
// includes a target.
void collectLinksToInclude(IZVTreeNode* node, std::vector<IZVLinkNode*>& out)
{
    if (!node->entersApplyRecursive()) return;
    if (node->isLinkNode()) {
        auto* link = static_cast<IZVLinkNode*>(node);
        if (link->targetToInclude()) out.push_back(link);
    }
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) collectLinksToInclude(child, out);
}

bool usesPool(CZeltaVineManager& manager, unsigned& threads)
{
    if (threads == 0) threads = QlWorkPool::usableCores();
    return threads >= 2 && mergeAllowed(manager);
}

// The pairs below node (node included) whose ids differ, in fixElementIds' order (children first).
void collectDifferingIds(IZVTreeNode* node, std::vector<IZVTNDouble*>& out)
{
    auto* pair = dynamic_cast<IZVTNDouble*>(node);
    if (!pair || pair->isApplied()) return;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) collectDifferingIds(child, out);
    if (pair->ownElementIdsDiffer()) out.push_back(pair);
}

// fixElementIds' first levels in its order: each a pair of those levels (its own step) or the top
// of a subtree below them.
struct IdStep {
    IZVTNDouble* pair;
    bool subtree;
};

void splitIdWalk(IZVTreeNode* node, int depth, std::vector<IdStep>& steps, std::size_t& subtrees)
{
    auto* pair = dynamic_cast<IZVTNDouble*>(node);
    if (!pair || pair->isApplied()) return;
    if (depth == 0) {
        steps.push_back({pair, true});
        ++subtrees;
        return;
    }
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) splitIdWalk(child, depth - 1, steps, subtrees);
    steps.push_back({pair, false});
}

void collectTriggers(IDObject* element, std::vector<IDObject*>& out)
{
    for (const auto& a : element->aggregates()) {
        if (qlCast<IInterfaceItemTrigger>(a.get())) out.push_back(a.get());
        collectTriggers(a.get(), out);
    }
}

// The elements of the first levels below element in pre-order, each with whether the pool
// lists its subtree (the levels down to depth) or only the element itself.
void splitElements(IDObject* element, int depth, std::vector<std::pair<IDObject*, bool>>& steps, std::size_t& subtrees)
{
    for (const auto& a : element->aggregates()) {
        steps.emplace_back(a.get(), depth == 0);
        if (depth == 0)
            ++subtrees;
        else
            splitElements(a.get(), depth - 1, steps, subtrees);
    }
}

} // namespace

bool ZVParallelMerge::makeUniqueIds(IZVTreeNode& root, CZeltaVineManager& manager, CZVMergedIds& ids, unsigned threads)
{
    if (!usesPool(manager, threads)) return false;
    // Room for an id per node at once: growing by doubling moves every id taken so far each time.
    ids.reserve(manager.getHashSize());
    std::string id;
    const auto steps = firstLevels(root, threads, [&](IZVTreeNode* node) { return node->mergedIdShown(id); });
    readOnPoolTakeInOrder<ShownIds>(
        steps, threads,
        [](IZVTreeNode* top, ShownIds& found) {
            std::string scratch;
            collectShownIds(top, found, scratch);
        },
        [&](IZVTreeNode* node) {
            id.clear();
            node->mergedIdShown(id);
            node->keepIdUnique(ids, id);
        },
        [&](const ShownIds& found) {
            const std::string_view texts(found.texts);
            auto text = [&](std::size_t k) {
                const std::size_t begin = k ? found.ends[k - 1].second : 0;
                return texts.substr(begin, found.ends[k].second - begin);
            };
            // The table's slots are far apart: each one asked for a few ids ahead of its insert.
            constexpr std::size_t kAhead = 8;
            const std::size_t count = found.ends.size();
            for (std::size_t k = 0; k < std::min(kAhead, count); ++k) ids.prefetch(text(k));
            for (std::size_t k = 0; k < count; ++k) {
                if (k + kAhead < count) ids.prefetch(text(k + kAhead));
                found.ends[k].first->keepIdUnique(ids, text(k));
            }
        });
    return true;
}

bool ZVParallelMerge::fixElementIds(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads)
{
    // Before the merge project is made: only the tree's size and the threads count.
    if (threads == 0) threads = QlWorkPool::usableCores();
    if (threads < 2 || (manager.getHashSize() < kPoolNodes && !g_everyTree)) return false;
    const auto steps = splitFirstLevels<IdStep>(threads, 1, [&](int depth, std::vector<IdStep>& out, std::size_t& n) {
        splitIdWalk(&root, depth, out, n);
    });
    const auto found = readSubtrees<std::vector<IZVTNDouble*>>(
        steps, threads, [](const IdStep& step) { return step.subtree; },
        [](const IdStep& step, std::vector<IZVTNDouble*>& out) { collectDifferingIds(step.pair, out); }, false);
    for (std::size_t i = 0, next = 0; i < steps.size(); ++i) {
        if (!steps[i].subtree) {
            steps[i].pair->fixOwnElementIds();
            continue;
        }
        for (IZVTNDouble* pair : found[next++]) pair->fixOwnElementIds();
    }
    return true;
}

bool ZVParallelMerge::applyRecursive(IZVTreeNode& root, CZeltaVineManager& manager, unsigned threads)
{
    if (!usesPool(manager, threads)) return false;
    auto include = [](IZVLinkNode* link) {
        if (IZVTreeNode* target = link->targetToInclude()) target->setIncludedByDescendant(true);
    };
    const auto steps = firstLevels(root, threads, [](IZVTreeNode* node) { return node->entersApplyRecursive(); });
    readOnPoolTakeInOrder<std::vector<IZVLinkNode*>>(
        steps, threads, [](IZVTreeNode* top, std::vector<IZVLinkNode*>& found) { collectLinksToInclude(top, found); },
        [&](IZVTreeNode* node) {
            if (node->isLinkNode()) include(static_cast<IZVLinkNode*>(node));
        },
        [&](const std::vector<IZVLinkNode*>& found) {
            for (IZVLinkNode* link : found) include(link);
        });
    return true;
}

std::vector<IDObject*> ZVParallelMerge::listTriggers(IDObject& merged, CZeltaVineManager& manager, unsigned threads)
{
    std::vector<IDObject*> triggers;
    if (!usesPool(manager, threads)) {
        collectTriggers(&merged, triggers);
        return triggers;
    }
    using ElementStep = std::pair<IDObject*, bool>;
    const auto steps = splitFirstLevels<ElementStep>(
        threads, 0,
        [&](int depth, std::vector<ElementStep>& out, std::size_t& n) { splitElements(&merged, depth, out, n); });
    const auto found = readSubtrees<std::vector<IDObject*>>(
        steps, threads, [](const ElementStep& step) { return step.second; },
        [](const ElementStep& step, std::vector<IDObject*>& out) { collectTriggers(step.first, out); }, false);
    for (std::size_t i = 0, next = 0; i < steps.size(); ++i) {
        if (qlCast<IInterfaceItemTrigger>(steps[i].first)) triggers.push_back(steps[i].first);
        if (steps[i].second) {
            triggers.insert(triggers.end(), found[next].begin(), found[next].end());
            ++next;
        }
    }
    return triggers;
}

void ZVParallelMerge::finish(bool merged)
{
    const std::unique_ptr<QlWorkPool> pool = std::move(g_pool);
    const std::vector<IZVTreeNode*> owners = std::move(g_waitingOwners);
    const std::vector<IZVTreeNode*> serial = std::move(g_serialNodes);
    g_waitingOwners.clear();
    g_serialNodes.clear();
    if (!merged || !pool || owners.empty()) return;
    // What the walk made is claimed as made.
    for (IZVTreeNode* node : serial) node->resetMergeClaim();
    // Every element is made now: an owner's references only read the others.
    const std::size_t chunk = std::max<std::size_t>(1, owners.size() / (std::size_t(pool->threads()) * kRunsPerThread));
    runClaiming(*pool, (owners.size() + chunk - 1) / chunk, false, [&](std::size_t run) {
        const std::size_t end = std::min(owners.size(), (run + 1) * chunk);
        for (std::size_t i = run * chunk; i < end; ++i) owners[i]->putReferencesAgain();
    });
}
