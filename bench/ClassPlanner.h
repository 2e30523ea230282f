#pragma once
// Plans one class with its members: attributes, operations with arguments, relations to other
// classes, and in some classes a statechart and diagrams.
#include <cstdint>
#include <vector>

#include "bench/GenHash.h"
#include "bench/ModelPlan.h"

class ClassPlanner {
public:
    // typeTargets: what attribute and argument types are drawn from; classTargets: relation ends.
    ClassPlanner(const ModelGenOptions& options, bool withGraphics, const std::vector<std::uint32_t>& typeTargets,
                 const std::vector<std::uint32_t>& classTargets)
        : m_options(options), m_graphics(withGraphics), m_types(typeTargets), m_classes(classTargets)
    {
    }

    // Adds the class under owner and as many of its parts as the sink takes; answers the class node.
    std::uint32_t addClass(NodeSink& sink, genhash::Rng& rng, std::uint32_t owner, std::uint16_t stem) const;
    // One attribute, or one operation with its arguments, under cls.
    void addMember(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls, std::uint16_t stem) const;

private:
    std::uint32_t pickType(genhash::Rng& rng) const;
    std::uint32_t pickClass(genhash::Rng& rng) const;
    void addOperation(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls, std::uint16_t stem) const;
    void addStateChart(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls) const;
    void addStructureDiagram(NodeSink& sink, std::uint32_t cls,
                             const std::vector<std::uint32_t>& shown) const;

    const ModelGenOptions& m_options;
    bool m_graphics;
    const std::vector<std::uint32_t>& m_types;
    const std::vector<std::uint32_t>& m_classes;
};
