#pragma once
// How one edited side differs from the base: what happens to each base node, where moved nodes go,
// and the nodes it adds.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bench/ModelPlan.h"

enum class Fate : std::uint8_t { Kept, Changed, Renamed, Deleted, Moved };

struct SideEdits {
    std::vector<Fate> fate;                                  // per base node; empty for the base itself
    std::unordered_map<std::uint32_t, std::uint32_t> owner;  // new owner of each moved node
    std::vector<PlanNode> added;                             // global indices start after the base's nodes

    Fate fateOf(std::uint32_t node) const { return node < fate.size() ? fate[node] : Fate::Kept; }
};

SideEdits makeSideEdits(const BasePlan& plan, const ModelGenOptions& options, ModelSide side, bool withGraphics);
