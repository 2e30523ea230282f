/*
 * Grows one class at a time in a node sink, with all choices drawn from the caller's random
 * generator. addClass adds the class node first, because later nodes name it as owner, then its
 * members, its relations, and by chance a statechart and a structure diagram. Nodes refer to one
 * another by the number sink.add returns, so a target has to be added before anything points at
 * it. The sink may fill up at any step, which is why it is asked again before further nodes are
 * added and why a class can end up with only some of its parts.
 */
#include "bench/ClassPlanner.h"

#include <algorithm>

// With classes to choose from, about three in ten picks are a class and the rest come from the
// type list. An empty type list answers kNoNode even if classes exist. Without classes no chance
// is drawn, which shifts the random sequence that follows.
std::uint32_t ClassPlanner::pickType(genhash::Rng& rng) const
{
    if (!m_classes.empty() && rng.chance(0.3)) return pickClass(rng);
    if (m_types.empty()) return kNoNode;
    return m_types[rng.next() % m_types.size()];
}

std::uint32_t ClassPlanner::pickClass(genhash::Rng& rng) const
{
    // Also keeps the modulo below from dividing by zero.
    if (m_classes.empty()) return kNoNode;
    return m_classes[rng.next() % m_classes.size()];
}

void ClassPlanner::addMember(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls, std::uint16_t stem) const
{
    if (sink.full()) return;
    if (rng.chance(0.5))
        sink.add(NodeKind::Attribute, cls, stem, pickType(rng));
    else
        addOperation(sink, rng, cls, stem);
}

void ClassPlanner::addOperation(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls, std::uint16_t stem) const
{
    if (sink.full()) return;
    // kNoNode stands for an operation without a return type; pickType can answer it as well.
    std::uint32_t returns = rng.chance(0.5) ? pickType(rng) : kNoNode;
    std::uint32_t op = sink.add(NodeKind::Operation, cls, stem, returns);
    int args = rng.between(0, 3);
    for (int a = 0; a < args && !sink.full(); ++a) sink.add(NodeKind::Argument, op, std::uint16_t(a), pickType(rng));
}

std::uint32_t ClassPlanner::addClass(NodeSink& sink, genhash::Rng& rng, std::uint32_t owner,
                                     std::uint16_t stem) const
{
    // Callers have to expect kNoNode, which means no class was added.
    if (sink.full()) return kNoNode;
    // Relation targets are drawn before this class joins the target list: no class is its own superclass.
    const std::uint32_t cls = sink.add(NodeKind::Class, owner, stem);
    // The count varies by 3 around the option. With an option of 2 the range starts at -1, and max
    // turns a negative draw into no attributes.
    const int attrs = std::max(0, rng.between(m_options.attributesPerClass - 3, m_options.attributesPerClass + 3));
    const int ops = std::max(0, rng.between(m_options.operationsPerClass - 3, m_options.operationsPerClass + 3));
    for (int i = 0; i < attrs && !sink.full(); ++i) sink.add(NodeKind::Attribute, cls, std::uint16_t(i), pickType(rng));
    for (int i = 0; i < ops && !sink.full(); ++i) addOperation(sink, rng, cls, std::uint16_t(i));
    // Without an earlier class to relate to, the class ends here, so it gets no statechart or
    // diagram either.
    if (m_classes.empty()) return cls;

    if (rng.chance(0.15) && !sink.full()) sink.add(NodeKind::Generalization, cls, 0, pickClass(rng));
    const int deps = rng.between(0, 2);
    for (int i = 0; i < deps && !sink.full(); ++i) sink.add(NodeKind::Dependency, cls, std::uint16_t(i), pickClass(rng));
    // The class itself comes first, then the far end of each association; the same class can be
    // drawn twice and is then listed twice.
    std::vector<std::uint32_t> shown{cls};
    const int ends = rng.between(0, 2);
    for (int i = 0; i < ends && !sink.full(); ++i) {
        std::uint32_t other = pickClass(rng);
        sink.add(NodeKind::AssociationEnd, cls, std::uint16_t(i), other);
        shown.push_back(other);
    }
    if (rng.chance(m_options.statechartShare)) addStateChart(sink, rng, cls);
    if (rng.chance(m_options.diagramShare)) addStructureDiagram(sink, cls, shown);
    return cls;
}

void ClassPlanner::addStateChart(NodeSink& sink, genhash::Rng& rng, std::uint32_t cls) const
{
    if (sink.full()) return;
    const std::uint32_t chart = sink.add(NodeKind::StateChart, cls, 0);
    if (sink.full()) return;
    const std::uint32_t root = sink.add(NodeKind::State, chart, 0);
    // last() is the node just added, so the mark has to be set before the next add.
    sink.last().isRoot = true;
    std::vector<std::uint32_t> states;
    const int count = rng.between(3, 7);
    // Stems start at 1 because the root state took 0. The chart owns each state, and the root is
    // passed as its reference.
    for (int i = 1; i <= count && !sink.full(); ++i) states.push_back(sink.add(NodeKind::State, chart, std::uint16_t(i), root));
    if (states.empty()) return;
    std::vector<std::uint32_t> transitions;
    if (!sink.full()) transitions.push_back(sink.add(NodeKind::DefaultTransition, chart, 0, kNoNode, states.front()));
    for (std::size_t i = 0; i < states.size() && !sink.full(); ++i) {
        // A cycle through the states, plus a few shortcuts.
        std::uint32_t to = states[(i + 1) % states.size()];
        // Stems keep the two kinds apart: for the third state (i = 2) the cycle transition gets 3
        // and a shortcut gets 102. The default transition has 0.
        transitions.push_back(sink.add(NodeKind::Transition, chart, std::uint16_t(i + 1), states[i], to));
        if (rng.chance(0.3) && !sink.full())
            transitions.push_back(sink.add(NodeKind::Transition, chart, std::uint16_t(100 + i), states[i],
                                           states[rng.next() % states.size()]));
    }
    if (sink.full()) return;
    const std::uint32_t diagram = sink.add(NodeKind::StateDiagram, chart, 0);
    // Without graphics the diagram node stays, but empty.
    if (!m_graphics || sink.full()) return;
    const std::uint32_t item = sink.add(NodeKind::StateChartItem, diagram, 0, chart);
    // The root state is not in this list, so it gets no item; the default transition is in the
    // other one and does.
    for (std::size_t i = 0; i < states.size() && !sink.full(); ++i) sink.add(NodeKind::StateItem, item, std::uint16_t(i), states[i]);
    for (std::size_t i = 0; i < transitions.size() && !sink.full(); ++i)
        sink.add(NodeKind::TransitionItem, item, std::uint16_t(i), transitions[i]);
}

void ClassPlanner::addStructureDiagram(NodeSink& sink, std::uint32_t cls,
                                       const std::vector<std::uint32_t>& shown) const
{
    if (sink.full()) return;
    const std::uint32_t diagram = sink.add(NodeKind::StructureDiagram, cls, 0);
    if (!m_graphics || sink.full()) return;
    const std::uint32_t item = sink.add(NodeKind::ClassChartItem, diagram, 0, cls);
    for (std::size_t i = 0; i < shown.size() && !sink.full(); ++i) sink.add(NodeKind::ClassItem, item, std::uint16_t(i), shown[i]);
}
