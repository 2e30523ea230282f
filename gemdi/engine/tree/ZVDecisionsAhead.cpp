#include "gemdi/engine/tree/ZVDecisionsAhead.h"

#include <cassert>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVPoolTasks.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlWorkPool.h"

namespace {

// Below this many registered nodes threads cost more than they bring.
constexpr std::size_t kPoolNodes = 4096;
// The first levels are split until they give every thread this many subtrees.
constexpr std::size_t kSubtreesPerThread = 64;

bool g_everyTree = false;
ZVDecisionsAhead::Figures g_figures;

// A step out of a subtree decided ahead, taken where the walk reaches the subtree.
struct Step {
    enum Kind : unsigned char { PassUp, MarkIncluded, MergeModified } kind;
    IZVTreeNode* parent;
    IZVTreeNode* child;
    bool modified;
};

struct Ahead {
    IZVTreeNode* top = nullptr;
    std::vector<Step> steps;
    bool taken = false;
};

// The subtree this thread decides ahead, and its top's parent: the first node outside it.
struct Noting {
    Ahead* ahead = nullptr;
    IZVTreeNode* outside = nullptr;
    int lastModified = -1;   // the value last noted for the merge's modified mark
};
thread_local Noting t_noting;

// While the walk runs: the subtrees decided ahead, by their tops.
const std::unordered_map<const IZVTreeNode*, Ahead*>* g_taking = nullptr;
CZeltaVineManager* g_manager = nullptr;

// Whether the walk may leave node's children to the pool: its initDecision asks each child's
// once, with the same arguments, and nothing it does before reads what a child's decisions change.
bool decidesChildrenApart(IZVTreeNode& node)
{
    if (!node.decidesChildrenAlike() || node.isDecidedByEveryChild() || node.isGraphicItemNode()) return false;
    IDObject* element = node.getNodeElement();
    return !qlIsA<IVeryAbsDiagram>(element) && !qlIsA<IStateChart>(element);
}

// The tops of the subtrees the pool decides ahead: the children (not link nodes, not leaves, not
// graphic items) of the first levels, split down to where they give every thread enough.
std::vector<IZVTreeNode*> subtreeTops(IZVTreeNode& root, std::size_t enough, std::vector<IZVTreeNode*>& entered)
{
    std::vector<IZVTreeNode*> tops;
    std::vector<IZVTreeNode*> frontier{&root};
    for (int depth = 0; depth < 8 && !frontier.empty(); ++depth) {
        std::vector<IZVTreeNode*> next;
        for (IZVTreeNode* node : frontier) {
            entered.push_back(node);
            IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
            for (IZVTreeNode* child = it.first(); child; child = it.next()) {
                if (child->isLinkNode() || child->isGraphicItemNode() || child->getChildren().empty()) continue;
                (decidesChildrenApart(*child) ? next : tops).push_back(child);
            }
        }
        frontier.swap(next);
        if (tops.size() + frontier.size() >= enough) break;
    }
    tops.insert(tops.end(), frontier.begin(), frontier.end());
    return tops;
}

void takeSteps(const Ahead& ahead)
{
    for (const Step& step : ahead.steps) {
        switch (step.kind) {
        case Step::PassUp: step.parent->propagateDecisionUp(step.child); break;
        case Step::MarkIncluded: step.parent->markIncluded(); break;
        case Step::MergeModified:
            if (g_manager) g_manager->setMergeModified(step.modified);
            break;
        }
    }
}

} // namespace

bool ZVDecisionsAhead::initDecisionOnPool(IZVTreeNode& root, CZeltaVineManager& manager, bool automatic,
                                          bool ignoreGraphics, unsigned threads)
{
    g_figures = {};
    if (threads == 0) threads = QlWorkPool::usableCores();
    if (threads < 2 || (manager.getHashSize() < kPoolNodes && !g_everyTree)) return false;
    // An attribute changed on both sides may be merged by the program while it is decided.
    if (manager.isTextZeltaVineEnabled() || !decidesChildrenApart(root)) return false;
    // Settings read on first use are read here, before threads share them.
    (void)IZVTreeNode::isReverseDiffOrder();
    std::vector<IZVTreeNode*> entered;
    const std::vector<IZVTreeNode*> tops =
        subtreeTops(root, g_everyTree ? 2 : kSubtreesPerThread * std::size_t(threads), entered);
    if (tops.empty()) return false;
    g_figures.subtrees = tops.size();
    // The first levels' statuses as their own decisions find them, before any subtree is decided.
    if (automatic)
        for (IZVTreeNode* node : entered) node->getStatus(ignoreGraphics);

    std::vector<Ahead> ahead(tops.size());
    std::unordered_map<const IZVTreeNode*, Ahead*> byTop;
    byTop.reserve(tops.size());
    for (std::size_t i = 0; i < tops.size(); ++i) {
        ahead[i].top = tops[i];
        byTop.emplace(tops[i], &ahead[i]);
    }
    {
        QlWorkPool pool(threads);
        ZVPoolTasks::run(
            pool, tops.size(),
            [&](std::size_t i, unsigned) {
                struct Scope {
                    explicit Scope(Ahead& a) { t_noting = {&a, a.top->getParent(), -1}; }
                    ~Scope() { t_noting = {}; }
                } scope(ahead[i]);
                ahead[i].top->initDecision(automatic, ignoreGraphics);
            },
            false);
    }
    struct Taking {
        Taking(const std::unordered_map<const IZVTreeNode*, Ahead*>& map, CZeltaVineManager& m)
        {
            g_taking = &map;
            g_manager = &m;
        }
        ~Taking()
        {
            g_taking = nullptr;
            g_manager = nullptr;
        }
    } taking(byTop, manager);
    root.initDecision(automatic, ignoreGraphics);
    for (const Ahead& a : ahead) g_figures.taken += a.taken ? 1 : 0;
    assert(g_figures.taken == tops.size());
    return true;
}

void ZVDecisionsAhead::initDecision(IZVTreeNode& child, bool automatic, bool ignoreGraphics)
{
    if (g_taking && !t_noting.ahead) {
        const auto found = g_taking->find(&child);
        if (found != g_taking->end()) {
            Ahead& ahead = *found->second;
            assert(!ahead.taken);
            ahead.taken = true;
            takeSteps(ahead);
            return;
        }
    }
    child.initDecision(automatic, ignoreGraphics);
}

bool ZVDecisionsAhead::notesPropagation(IZVTreeNode* parent, IZVTreeNode* child)
{
    if (!t_noting.ahead || parent != t_noting.outside) return false;
    t_noting.ahead->steps.push_back({Step::PassUp, parent, child, false});
    return true;
}

bool ZVDecisionsAhead::notesMarkIncluded(IZVTreeNode* node)
{
    if (!t_noting.ahead || node != t_noting.outside) return false;
    t_noting.ahead->steps.push_back({Step::MarkIncluded, node, nullptr, false});
    return true;
}

bool ZVDecisionsAhead::notesMergeModified(bool modified)
{
    if (!t_noting.ahead) return false;
    // Only these steps change the mark, so a value noted again changes nothing.
    if (t_noting.lastModified != int(modified))
        t_noting.ahead->steps.push_back({Step::MergeModified, nullptr, nullptr, modified});
    t_noting.lastModified = int(modified);
    return true;
}

void ZVDecisionsAhead::setEveryTreeForTests(bool on) { g_everyTree = on; }

ZVDecisionsAhead::Figures ZVDecisionsAhead::lastFigures() { return g_figures; }
