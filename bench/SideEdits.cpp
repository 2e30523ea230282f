/*
 * Decides, without touching a project, how an edited side departs from the base plan. Each base
 * node first draws one fate, then moved nodes get a new owner, then new classes and members are
 * planned, and last come the statechart edits. The steps share one SideEdits and must run in this
 * order, since the later ones read the fates to avoid deleted nodes. Results depend only on the
 * plan, the options and the side's salt.
 */
#include "bench/SideEdits.h"

#include <algorithm>

#include "bench/ClassPlanner.h"
#include "bench/GenHash.h"
#include "bench/StatechartEdits.h"

namespace {

// How much a node of this kind weighs in each draw; 0 when the edit never applies to it.
struct Weights {
    double changed, renamed, deleted, moved;
};

Weights weightsOf(const PlanNode& n)
{
    switch (n.kind) {
    case NodeKind::Package: return {1, 1, 0, 0};
    case NodeKind::Class: return {1, 1, 0.25, 1};   // a deleted class takes its members: draw it rarely
    case NodeKind::Attribute:
    case NodeKind::Operation: return {1, 1, 1, 1};
    case NodeKind::Argument: return {1, 1, 0, 0};
    case NodeKind::State: return n.isRoot ? Weights{0, 0, 0, 0} : Weights{1, 1, 0, 0};
    case NodeKind::Transition: return {1, 0, 0, 0};
    case NodeKind::Dependency:
    case NodeKind::AssociationEnd: return {1, 0, 1, 0};
    case NodeKind::ClassItem: return {1, 1, 1, 0};   // moved, drawn again (another id), deleted
    default: return {0, 0, 0, 0};
    }
}

// Turns the requested shares, which are parts of all nodes, into a probability for each node,
// although many kinds cannot take a given edit.
void drawFates(SideEdits& edits, const BasePlan& plan, const ModelGenOptions& o, std::uint64_t salt)
{
    const std::vector<PlanNode>& nodes = plan.nodes;
    const std::size_t n = nodes.size();
    // A deletion removes the whole subtree: weigh it by its size so the share counts elements.
    std::vector<std::uint32_t> subtree(n, 1);
    // Relies on parents standing before their children: going backwards, a node's own sum is
    // complete when it is added to its parent. A class with three plain members gets 4. Node 0 is
    // left out as it has no parent to add to.
    for (std::size_t i = n; i-- > 1;) subtree[nodes[i].parent] += subtree[i];
    double sumChanged = 0, sumRenamed = 0, sumDeleted = 0, sumMoved = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Weights w = weightsOf(nodes[i]);
        sumChanged += w.changed;
        sumRenamed += w.renamed;
        sumDeleted += w.deleted * subtree[i];
        sumMoved += w.moved;
    }
    const double total = double(n);
    // For 1000 nodes, a share of 0.05 and a weight sum of 500, the rate is 0.1 for weight 1, so
    // about 50 nodes are hit. A sum of 0 gives rate 0.
    auto rate = [&](double share, double sum) { return sum > 0 ? share * total / sum : 0.0; };
    const double pc = rate(o.changed, sumChanged), pr = rate(o.renamed, sumRenamed);
    const double pd = rate(o.deleted, sumDeleted), pm = rate(o.moved, sumMoved);

    edits.fate.assign(n, Fate::Kept);
    for (std::size_t i = 0; i < n; ++i) {
        Weights w = weightsOf(nodes[i]);
        // One number per node is compared with stacked bands, so a node gets at most one fate.
        // With bands of 0.02 deleted, 0.03 moved, 0.05 renamed and 0.1 changed, 0.04 means Moved
        // and anything from 0.2 up stays Kept. If the bands exceed 1 together, the last ones are
        // cut short.
        double u = genhash::unit(genhash::hash(o.seed, i, salt));
        double edge = pd * w.deleted;
        if (u < edge) { edits.fate[i] = Fate::Deleted; continue; }
        if (u < (edge += pm * w.moved)) { edits.fate[i] = Fate::Moved; continue; }
        if (u < (edge += pr * w.renamed)) { edits.fate[i] = Fate::Renamed; continue; }
        if (u < (edge += pc * w.changed)) edits.fate[i] = Fate::Changed;
    }
}

// Moves go to an owner of the right kind that this side keeps; a move without one is dropped.
void placeMoves(SideEdits& edits, const BasePlan& plan, const ModelGenOptions& o, std::uint64_t salt)
{
    genhash::Rng rng(genhash::hash(o.seed, 1, salt));
    for (std::size_t i = 0; i < edits.fate.size(); ++i) {
        if (edits.fate[i] != Fate::Moved) continue;
        const PlanNode& node = plan.nodes[i];
        const std::vector<std::uint32_t>& owners = node.kind == NodeKind::Class ? plan.packages : plan.classes;
        std::uint32_t to = kNoNode;
        // Four draws at most, so the search ends even when nearly all owners are unsuitable.
        for (int tries = 0; tries < 4 && to == kNoNode && owners.size() > 1; ++tries) {
            std::uint32_t cand = owners[rng.next() % owners.size()];
            if (cand != node.parent && edits.fateOf(cand) != Fate::Deleted) to = cand;
        }
        // Going back to Kept upholds the rule that a node still marked Moved has an entry in
        // owner.
        if (to == kNoNode)
            edits.fate[i] = Fate::Kept;
        else
            edits.owner.emplace(std::uint32_t(i), to);
    }
}

void planAdditions(SideEdits& edits, const BasePlan& plan, const ModelGenOptions& o, std::uint64_t salt,
                   bool withGraphics)
{
    const std::size_t budget = std::size_t(o.added * double(plan.nodes.size()) + 0.5);
    // Without classes the draws below would take a remainder by zero.
    if (budget == 0 || plan.classes.empty()) return;
    edits.added.reserve(budget + 64);
    NodeSink sink(edits.added, std::uint32_t(plan.nodes.size()), budget);
    ClassPlanner planner(o, withGraphics, plan.types, plan.classes);
    genhash::Rng rng(genhash::hash(o.seed, 2, salt));
    // Stems above those of the base keep added names apart from their siblings'.
    std::uint32_t next = 0;
    // Stems run from 2048 to 4095 and start again after 2048 uses.
    auto stem = [&] { return std::uint16_t(2048 + next++ % 2048); };
    while (!sink.full()) {
        if (rng.chance(0.2)) {
            planner.addClass(sink, rng, plan.packages[rng.next() % plan.packages.size()], stem());
            continue;
        }
        std::uint32_t cls = plan.classes[rng.next() % plan.classes.size()];
        // A deleted class costs only the draw: no stem is used and the loop tries again.
        if (edits.fateOf(cls) != Fate::Deleted) planner.addMember(sink, rng, cls, stem());
    }
}

} // namespace

SideEdits makeSideEdits(const BasePlan& plan, const ModelGenOptions& options, ModelSide side, bool withGraphics)
{
    SideEdits edits;
    // The fates stay empty, and fateOf then answers Kept for every node.
    if (side == ModelSide::Base) return edits;
    const std::uint64_t salt = side == ModelSide::Left ? 0x6c656674 : 0x72696768;
    drawFates(edits, plan, options, salt);
    placeMoves(edits, plan, options, salt);
    planAdditions(edits, plan, options, salt, withGraphics);
    addStatechartEdits(edits, plan, options, salt);
    return edits;
}
