/*
 * Plans a base model and two sets of edits once, then assembles a new project from them on each
 * build call. Both sets of edits are made from the one base plan, and build changes no member, so
 * the sides can be built in whatever order.
 */
#include "bench/ModelGenerator.h"

#include <stdexcept>

#include "bench/ModelPlan.h"
#include "bench/ProjectAssembler.h"
#include "bench/SequenceDiagramGen.h"
#include "bench/SideEdits.h"
#include "platform/repository/IProject.h"

ModelGenerator::ModelGenerator(ModelGenOptions options) : m_options(options)
{
    if (std::string problem = m_options.validate(); !problem.empty()) throw std::invalid_argument(problem);
    // Decided once, so that the base plan and both edits agree on graphic items.
    m_graphics = m_options.graphicItems && graphicKindsAvailable();
    m_plan = std::make_unique<BasePlan>(makeBasePlan(m_options, m_graphics));
    m_left = std::make_unique<SideEdits>(makeSideEdits(*m_plan, m_options, ModelSide::Left, m_graphics));
    m_right = std::make_unique<SideEdits>(makeSideEdits(*m_plan, m_options, ModelSide::Right, m_graphics));
    m_none = std::make_unique<SideEdits>();
}

// Defined here because unique_ptr needs the complete BasePlan and SideEdits to delete them.
ModelGenerator::~ModelGenerator() = default;

std::unique_ptr<IProject> ModelGenerator::build(ModelSide side) const
{
    const SideEdits& edits = side == ModelSide::Left ? *m_left : side == ModelSide::Right ? *m_right : *m_none;
    std::unique_ptr<IProject> project = assembleProject(*m_plan, edits, m_options, side);
    addSequenceDiagrams(*project, m_options, side);
    return project;
}
