#pragma once
// Synthetic models for benchmarks and tests: a base and two edited versions (left, right) that
// share the ids of the elements they have in common.
#include <memory>

#include "bench/ModelGenOptions.h"

class IProject;
struct BasePlan;
struct SideEdits;

class ModelGenerator {
public:
    // Plans the base and both edits; throws std::invalid_argument for unusable options.
    explicit ModelGenerator(ModelGenOptions options);
    ~ModelGenerator();
    ModelGenerator(const ModelGenerator&) = delete;
    ModelGenerator& operator=(const ModelGenerator&) = delete;

    const ModelGenOptions& options() const { return m_options; }
    // Whether diagrams hold graphic items (their classes were registered when planning).
    bool hasGraphicItems() const { return m_graphics; }

    // A new project of the side. Calls are independent and give equal models for equal options.
    std::unique_ptr<IProject> build(ModelSide side) const;

private:
    ModelGenOptions m_options;
    bool m_graphics;
    std::unique_ptr<BasePlan> m_plan;
    std::unique_ptr<SideEdits> m_left;
    std::unique_ptr<SideEdits> m_right;
    std::unique_ptr<SideEdits> m_none;
};
