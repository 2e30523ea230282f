/*
 * Builds and merges the tree node of a state that one side has. doBuildChildren unpacks the
 * element and its base, turns the relations it handles itself into child nodes, strips them from
 * the packed data and leaves the rest to buildReferenceNodes. Outside the enhanced mode the state
 * is not copied but looked up in the merged element of its governing statechart, so that chart has
 * to be merged first. The _New class also works with lists of sub-state and transition nodes, and
 * passes decisions, inclusion and exclusion on to them.
 */
#include "gemdi/nodes/IZVStateSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/ZVStatechartMerge.h"
#include "gemdi/nodes/ZVTransitionPairing.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVStateSingle::~IZVStateSingle() = default;

IDObject* IZVStateSingle::createMergedElement()
{
    if (isStateChartGraphicMergeEnhanced()) return IZVSCAggregateSingle::createMergedElement();
    if (!isIncluded()) return nullptr;
    IZVTreeNode* governing = getDiagramNode();
    m_mergedElement = ZVStatechartMerge::findCounterpart(governing ? governing->getMergedElement() : nullptr, m_element);
    m_applied = true;
    // The counterpart is handed over through m_mergedElement; the result is null whether or not
    // one was found.
    return nullptr;
}

void IZVStateSingle::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    // The bindings refer into sides, so the handles removed at the end disappear from the very
    // holders that buildReferenceNodes reads.
    auto& [manager, element, base] = *sides;
    auto add = [&](const SZVCmpNode& match, IZVTreeNode* governing) {
        if (auto child = manager->createStatechartNode(match, this, governing)) attachToParent(std::move(child), *this);
    };
    auto edges = buildNameMapOfReference("outEdges", element);
    auto baseEdges = base.isValid() ? buildNameMapOfReference("outEdges", base) : nullptr;
    for (const SZVCmpNode& match : matchNameMapsOneSided(edges.get(), int(m_side), baseEdges.get(), false, false))
        add(match, getDiagramNode());
    // Transitions it holds that leave no state are in no outgoing list.
    const ZVTransitionPairing::List loose = ZVTransitionPairing::withoutSource(m_element);
    const ZVTransitionPairing::List baseLoose = ZVTransitionPairing::withoutSource(m_base.getObject());
    // These have no entry in the name maps above, so each is paired with its base transition
    // through the two loose lists.
    for (ITransition* t : loose)
        add(SZVCmpNode(t, m_side, ZVTransitionPairing::findTransitionCounterpart(t, loose, baseLoose)), getDiagramNode());
    for (const char* name : {"operation", "represents"})
        buildOneSidedLinkNodes(name, element.lookupHandles(name), m_side,
                               base.isValid() ? base.lookupHandles(name) : nullptr);
    auto* state = qlCast<IState>(m_element);
    auto* baseState = qlCast<IState>(m_base.getObject());
    if (state && state->getDefaultTransition()) {
        IDObject* baseDefault = baseState ? baseState->getDefaultTransition() : nullptr;
        add(SZVCmpNode(state->getDefaultTransition(), m_side, baseDefault), getDiagramNode());
    }
    for (const SZVCmpNode& match : matchAggregates(element, base, true)) add(match, getDiagramNode());
    // Sub-states: the statechart's states whose parent is this state.
    if (auto* node = qlCast<ISCNode>(m_element); node && node->getItsStateChart()) {
        IStateChart* baseChart = qlCast<ISCNode>(m_base.getObject()) ? static_cast<ISCNode*>(m_base.getObject())->getItsStateChart() : nullptr;
        // A temporary node without a parent, used just to match the chart's aggregates against
        // those of the base chart; it never joins the tree.
        IZVTNSingle chartNode(node->getItsStateChart(), m_side, nullptr, baseChart);
        for (const SZVCmpNode& match : chartNode.matchElementAggregates(false)) {
            auto* sub = qlCast<ISCNode>(match.getPresentElement());
            // The chart yields states of every depth, and comparing parent IDs keeps the direct
            // ones. If A holds B and B holds C, building A adds B, while C is passed over because
            // its parent has B's ID.
            if (sub && sub->getParent() && sub->getParent()->getID() == m_element->getID()) add(match, getDiagramNode());
        }
    }
    if (state) {
        IDObject* nested = state->getNestedStateChart();
        IDObject* baseNested = baseState ? baseState->getNestedStateChart() : nullptr;
        // Unlike the children above, the nested statechart gets no governing node.
        if (nested) add(SZVCmpNode(nested, m_side, baseNested), nullptr);
    }
    markDifferingChildrenPending();
    for (PackedObjectHolder* packed : {&element, &base}) {
        if (!packed->isValid()) continue;
        // The first three were read above and already have their nodes, so leaving them in would
        // give them a second one. "inEdges" and "parent" are dropped without a node. This must
        // stay after the lookups of "outEdges", "operation" and "represents", which need the same
        // handles.
        for (const char* name : {"operation", "represents", "outEdges", "inEdges", "parent"}) packed->removeHandles(name);
    }
    buildReferenceNodes(element, base);
}

// ---- enhanced merge

IZVStateSingle_New::~IZVStateSingle_New() = default;

void IZVStateSingle_New::addChild(std::unique_ptr<IZVTreeNode> child)
{
    // flattenChild sees the pointer by reference; a child it does not take is still held here and
    // becomes an ordinary child.
    if (!flattenChild(child, getDiagramNode())) IZVStateSingle::addChild(std::move(child));
}

void IZVStateSingle_New::decideAndApply(enumZVMergeSide decision)
{
    IZVStateSingle::decideAndApply(decision);
    decideAll(decision);
}

void IZVStateSingle_New::collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out)
{
    // Applies the decision to this node at once, but gathers the listed nodes in out instead of
    // deciding them here as decideAndApply does.
    IZVStateSingle::decideAndApply(decision);
    collectListed(decision, out);
}

IDObject* IZVStateSingle_New::createMergedElement()
{
    // Comes first because the lookup in the base class needs the governing chart's merged element;
    // once m_applied is set it does nothing.
    mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVStateSingle::createMergedElement();
}

SZVModification IZVStateSingle_New::refreshStatus(bool ignoreGraphics)
{
    getModifications().ensureComputed();
    return getCombinedStatus(ignoreGraphics);
}

void IZVStateSingle_New::setDecision(enumZVMergeSide decision, bool flag)
{
    IZVStateSingle::setDecision(decision, flag);
    setDecisionOnListed(decision, flag);
}

void IZVStateSingle_New::combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly)
{
    IZVStateSingle::combineChildrenStatus(status, ignoreGraphics, linksOnly);
    // Listed nodes are left out when just the links are asked for.
    if (!linksOnly) foldListedStatus(status, ignoreGraphics);
}

namespace {
// Listed nodes follow the state: one-sided ones are included or excluded, pairs take a side.
template <class Include, class Pair> void spread(const CListOfZVStateNodes* list, Include include, Pair pair)
{
    if (!list) return;
    for (IZVTreeNode* node : *list) {
        if (auto* single = dynamic_cast<IZVTNSingle*>(node))
            include(*single);
        else
            pair(*node);
    }
}
} // namespace

void IZVStateSingle_New::include(bool automatic)
{
    IZVStateSingle::include(automatic);
    // Pairs take the state's own side here and the opposite one in exclude. For a state on the
    // left, including it sets its listed pairs to the left, excluding it sets them to the right.
    const enumZVMergeSide side = toMergeSide(m_side);
    for (const CListOfZVStateNodes* list : {getSubStateNodes(), getTransitionNodes()})
        spread(list, [&](IZVTNSingle& n) { n.include(automatic); }, [&](IZVTreeNode& n) { n.setDecision(side, automatic); });
}

void IZVStateSingle_New::exclude(bool automatic)
{
    IZVStateSingle::exclude(automatic);
    const enumZVMergeSide side = toMergeSide(otherSide(m_side));
    for (const CListOfZVStateNodes* list : {getSubStateNodes(), getTransitionNodes()})
        spread(list, [&](IZVTNSingle& n) { n.exclude(automatic); }, [&](IZVTreeNode& n) { n.setDecision(side, automatic); });
}
