#include "bench/StatechartEdits.h"

#include <vector>

#include "bench/GenHash.h"
#include "bench/SideEdits.h"

void addStatechartEdits(SideEdits& edits, const BasePlan& plan, const ModelGenOptions& o, std::uint64_t salt)
{
    genhash::Rng rng(genhash::hash(o.seed, 3, salt));
    const std::vector<PlanNode>& nodes = plan.nodes;
    NodeSink sink(edits.added, std::uint32_t(nodes.size()), edits.added.size() + nodes.size() / 200 + 8);
    // Fresh stems keep the added states' names apart from their siblings'.
    std::uint16_t stem = 3000;
    for (std::uint32_t i = 1; i < nodes.size() && !sink.full(); ++i) {
        const PlanNode& n = nodes[i];
        if (n.kind != NodeKind::State || n.isRoot || edits.fateOf(i) != Fate::Kept) continue;
        const double u = genhash::unit(rng.next());
        if (u < 0.01) {
            if (o.deleted > 0) edits.fate[i] = Fate::Deleted;   // its transitions keep a target that resolves to nothing
        } else if (o.added <= 0) {
            continue;
        } else if (u < 0.03) {
            // A sub-state of this state, entered from it.
            const std::uint32_t sub = sink.add(NodeKind::State, n.parent, stem++, i);
            sink.add(NodeKind::Transition, n.parent, stem++, i, sub);
        } else if (u < 0.04) {
            sink.add(NodeKind::Transition, n.parent, stem++, i, i);   // a reaction inside the state
        }
    }
    // A deleted state takes its sub-states and the chart items that show them with it.
    auto gone = [&](std::uint32_t state) {
        for (; state < nodes.size() && nodes[state].kind == NodeKind::State; state = nodes[state].parent)
            if (edits.fateOf(state) == Fate::Deleted) return true;
        return false;
    };
    for (std::uint32_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].kind == NodeKind::StateItem && gone(nodes[i].ref1)) edits.fate[i] = Fate::Deleted;
}
