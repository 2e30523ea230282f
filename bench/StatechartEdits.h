#pragma once
// What an edited side does to the statecharts of the base: some states deleted, states added
// under existing ones (nested) with a transition into each, self transitions added.
#include <cstdint>

struct BasePlan;
struct ModelGenOptions;
struct SideEdits;

void addStatechartEdits(SideEdits& edits, const BasePlan& plan, const ModelGenOptions& options, std::uint64_t salt);
