#pragma once
// Turns the plan of one side into a project of repository elements.
#include <memory>

#include "bench/ModelPlan.h"
#include "bench/SideEdits.h"

class IProject;

std::unique_ptr<IProject> assembleProject(const BasePlan& plan, const SideEdits& edits,
                                          const ModelGenOptions& options, ModelSide side);
