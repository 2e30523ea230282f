#pragma once
// The base model as a compact table of nodes: owner, kind, what it refers to. Element texts are not
// stored; they are hashed from the node's key when a project is built.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/ModelGenOptions.h"

enum class NodeKind : std::uint8_t {
    Project,
    Package,
    TypesPackage,
    Type,
    Component,
    Config,
    Class,
    Attribute,          // ref1: its type (a type or a class)
    Operation,          // ref1: its return type, none for void
    Argument,           // ref1: its type
    Dependency,         // ref1: the class depended on
    Generalization,     // ref1: the superclass
    AssociationEnd,     // ref1: the other class
    StateChart,
    State,              // ref1: the ROOT state, none for ROOT itself
    Transition,         // ref1: source state, ref2: target state
    DefaultTransition,  // ref2: target state
    StateDiagram,
    StructureDiagram,
    StateChartItem,     // ref1: the statechart
    StateItem,          // ref1: the state
    TransitionItem,     // ref1: the transition
    ClassChartItem,     // ref1: the diagram's class
    ClassItem,          // ref1: a class shown
};

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

struct PlanNode {
    std::uint32_t parent = kNoNode;
    std::uint32_t ref1 = kNoNode;
    std::uint32_t ref2 = kNoNode;
    std::uint16_t stem = 0;    // distinct among siblings of one kind: keeps their names distinct
    NodeKind kind = NodeKind::Project;
    bool isRoot = false;       // the ROOT state of a statechart
};

// Where new nodes go: a table whose first entry has the global index offset.
class NodeSink {
public:
    NodeSink(std::vector<PlanNode>& nodes, std::uint32_t offset, std::size_t limit)
        : m_nodes(nodes), m_offset(offset), m_limit(limit)
    {
    }
    bool full() const { return m_nodes.size() >= m_limit; }
    std::size_t size() const { return m_nodes.size(); }
    std::uint32_t add(NodeKind kind, std::uint32_t parent, std::uint16_t stem, std::uint32_t ref1 = kNoNode,
                      std::uint32_t ref2 = kNoNode)
    {
        PlanNode n;
        n.kind = kind;
        n.parent = parent;
        n.stem = stem;
        n.ref1 = ref1;
        n.ref2 = ref2;
        m_nodes.push_back(n);
        return m_offset + std::uint32_t(m_nodes.size() - 1);
    }
    PlanNode& last() { return m_nodes.back(); }

private:
    std::vector<PlanNode>& m_nodes;
    std::uint32_t m_offset;
    std::size_t m_limit;
};

struct BasePlan {
    std::vector<PlanNode> nodes;            // node 0 is the project
    std::vector<std::uint32_t> packages;    // model packages (not the types package)
    std::vector<std::uint32_t> classes;
    std::vector<std::uint32_t> types;       // predefined types
    std::uint32_t topPackage = kNoNode;     // the project's default package
    std::uint32_t component = kNoNode;
    std::uint32_t config = kNoNode;
};

struct MetaClass;
// The metaclass elements of this kind get; null for a graphic kind whose class is not registered.
const MetaClass* metaClassOf(NodeKind kind);
// Whether every graphic-item class the generator uses is registered.
bool graphicKindsAvailable();

BasePlan makeBasePlan(const ModelGenOptions& options, bool withGraphics);

// Depth of a package (1 for a top-level one).
int packageDepth(const std::vector<PlanNode>& nodes, std::uint32_t package);
