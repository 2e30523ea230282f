/*
 * Builds the child nodes of a state matched across left, right and base, and merges it.
 * Transitions are paired first, then come linked elements, default transitions, aggregates,
 * substates and the nested statechart, with the remaining references last. IZVStateDouble_New
 * serves the enhanced merge: its decision, equality and child status methods run the
 * IZVStateDouble behaviour and extend it to the listed nodes. Its merged element is created after
 * the governing node has had its turn, and is then placed under its merged parent.
 */
#include "gemdi/nodes/IZVStateDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/ZVStatechartMerge.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace {
// Taken out of the packed states before the reference nodes are built. The operation, represents
// and outEdges lists have been turned into nodes by then, and leaving them in would present them a
// second time.
const char* const kRemovedLists[] = {"operation", "represents", "outEdges", "inEdges", "parent"};

// The transitions a packed state lists as outgoing, in order.
ZVTransitionPairing::List outgoing(const PackedObjectHolder& state)
{
    // An invalid holder or a missing list gives an empty result, and handles to objects other than
    // transitions are left out.
    ZVTransitionPairing::List out;
    if (!state.isValid()) return out;
    if (const std::vector<IHandle>* handles = state.lookupHandles("outEdges"))
        for (const IHandle& h : *handles)
            if (auto* t = qlCast<ITransition>(h.getObject())) out.push_back(t);
    return out;
}

void removeFrom(ZVTransitionPairing::List& list, ITransition* t)
{
    std::erase(list, t);
}

// A null element becomes an empty compare object, which stands for an absent side in a triple.
IZVCmpObject cmp(IDObject* element) { return element ? IZVCmpObject(element) : IZVCmpObject(); }
} // namespace

IZVStateDouble::~IZVStateDouble() = default;

void IZVStateDouble::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, left, right, base] = *sides;
    buildTransitionNodes();
    for (const char* name : {"operation", "represents"})
        buildLinkNodes(name, left.lookupHandles(name), right.lookupHandles(name),
                       base.isValid() ? base.lookupHandles(name) : nullptr);
    auto* leftState = qlCast<IState>(m_left);
    auto* rightState = qlCast<IState>(m_right);
    auto* baseState = qlCast<IState>(m_base.getObject());
    // Default transitions are compared when both sides are IState; a missing base state just
    // leaves the base entry empty.
    if (leftState && rightState) {
        SZVCmpNode triple(cmp(leftState->getDefaultTransition()), cmp(rightState->getDefaultTransition()),
                          cmp(baseState ? baseState->getDefaultTransition() : nullptr));
        if (!triple.isEmpty())
            if (auto child = manager->createStatechartNode(triple, this, getDiagramNode()))
                attachToParent(std::move(child), *this);
    }
    for (const SZVCmpNode& match : matchAggregates(left, right, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    buildSubStateNodes();
    if (leftState) {
        SZVCmpNode triple(cmp(leftState->getNestedStateChart()), cmp(rightState ? rightState->getNestedStateChart() : nullptr),
                          cmp(baseState ? baseState->getNestedStateChart() : nullptr));
        if (!triple.isEmpty())
            if (auto child = manager->createStatechartNode(triple, this, nullptr)) attachToParent(std::move(child), *this);
    }
    markDifferingChildrenPending();
    // This has to follow the link nodes above, which read operation and represents from these same
    // holders. The transition nodes are unaffected, as buildTransitionNodes packs the states on
    // its own.
    for (PackedObjectHolder* packed : {&left, &right, &base}) {
        if (!packed->isValid()) continue;
        for (const char* name : kRemovedLists) packed->removeHandles(name);
    }
    buildReferenceNodes(left, right, base);
}

void IZVStateDouble::buildTransitionNodes()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    PackedObjectHolder left(m_left, PackMode::References);
    PackedObjectHolder right(m_right, PackMode::References);
    PackedObjectHolder base(m_base.getObject(), PackMode::References);
    auto add = [&](const SZVCmpNode& triple) {
        if (auto child = manager->createStatechartNode(triple, this, getDiagramNode())) attachToParent(std::move(child), *this);
    };
    // Pairs the transitions of one list of the left with those of the right (and the base).
    auto pairAndAdd = [&](const ZVTransitionPairing::List& lo, ZVTransitionPairing::List ro, ZVTransitionPairing::List bo) {
        // Matched entries leave ro and bo, so no transition is paired twice. Say the left has a
        // and b, the right a2 and c2, the base a0 and c0, and the counterparts share a letter:
        // this loop adds (a, a2, a0) and (b, none, none), and the next one adds (none, c2, c0). A
        // base transition matching neither side gets no node.
        for (ITransition* t : lo) {
            ITransition* r = right.isValid() ? findTransitionCounterpart(t, lo, ro) : nullptr;
            removeFrom(ro, r);
            ITransition* b = base.isValid() ? findTransitionCounterpart(t, lo, bo) : nullptr;
            removeFrom(bo, b);
            add(SZVCmpNode(cmp(t), cmp(r), cmp(b)));
        }
        // A fixed copy of the unmatched right transitions, used both as the loop's range and as
        // the list they are matched from.
        const ZVTransitionPairing::List rightLeft = ro;
        for (ITransition* t : rightLeft) {
            ITransition* b = base.isValid() ? findTransitionCounterpart(t, rightLeft, bo) : nullptr;
            removeFrom(bo, b);
            add(SZVCmpNode(IZVCmpObject(), cmp(t), cmp(b)));
        }
    };
    // Two separate calls keep transitions with a source from being paired with those that have
    // none.
    pairAndAdd(outgoing(left), outgoing(right), outgoing(base));
    // Transitions the state holds that leave no state are in no state's outgoing list.
    pairAndAdd(ZVTransitionPairing::withoutSource(m_left), ZVTransitionPairing::withoutSource(m_right),
               ZVTransitionPairing::withoutSource(m_base.getObject()));
}

void IZVStateDouble::buildSubStateNodes()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IZVTreeNode* governing = getDiagramNode();
    if (!manager || !governing) return;
    // Substates are looked up among the aggregates of the governing statechart, not among those of
    // the state; without a governing node none are built.
    SZVCmpNode statecharts;
    governing->getSides(statecharts);
    PackedObjectHolder left(statecharts.left.getObject(), PackMode::Aggregates);
    PackedObjectHolder right(statecharts.right.getObject(), PackMode::Aggregates);
    PackedObjectHolder base(statecharts.base.getObject(), PackMode::Aggregates);
    CZVMapOfNames leftMap(manager->getMode()), rightMap(manager->getMode()), baseMap(manager->getMode());
    // Each side is searched with the id of its own state, so the lookup does not rely on the ids
    // being equal across sides.
    if (left.isValid()) addStatesWithReferenceId(left, m_left->getID(), leftMap);
    if (right.isValid()) addStatesWithReferenceId(right, m_right->getID(), rightMap);
    // The base takes part only when both the base statechart and the base state exist.
    const bool withBase = base.isValid() && m_base.getObject();
    if (withBase) addStatesWithReferenceId(base, m_base.getObject()->getID(), baseMap);
    for (const SZVCmpNode& match : matchNameMaps(&leftMap, &rightMap, withBase ? &baseMap : nullptr, false, false))
        if (qlIsA<ISCNode>(match.getPresentElement()))
            if (auto child = manager->createStatechartNode(match, this, governing)) attachToParent(std::move(child), *this);
}

IDObject* IZVStateDouble::mergeAttributesIntoCounterpart()
{
    m_mergedElement = IZVSCAggregateDouble::mergeAttributesIntoCounterpart();
    return m_mergedElement;
}

// ---- enhanced merge

IZVStateDouble_New::~IZVStateDouble_New() = default;

// A child that flattenChild accepts is not added as an ordinary child; the rest go the usual way.
void IZVStateDouble_New::addChild(std::unique_ptr<IZVTreeNode> child)
{
    if (!flattenChild(child, getDiagramNode())) IZVStateDouble::addChild(std::move(child));
}

void IZVStateDouble_New::decideAndApply(enumZVMergeSide decision)
{
    IZVStateDouble::decideAndApply(decision);
    decideAll(decision);
}

void IZVStateDouble_New::collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out)
{
    // The state itself is decided at once through the IZVStateDouble version, which bypasses
    // decideAll; the listed nodes are collected into out instead.
    IZVStateDouble::decideAndApply(decision);
    collectListed(decision, out);
}

IDObject* IZVStateDouble_New::createMergedElement()
{
    // Read before the calls below can change m_applied, so that a repeated call does not place the
    // state under its parent again.
    const bool applied = m_applied;
    mergeGoverningFirst(getDiagramNode(), applied);
    IDObject* merged = IZVStateDouble::createMergedElement();
    // Its parent state as the decided side has it.
    if (!applied) ZVStatechartMerge::placeUnderMergedParent(merged, isLeftTaken() ? m_left : m_right, getDiagramNode());
    return merged;
}

SZVModification IZVStateDouble_New::refreshStatus(bool ignoreGraphics)
{
    getModifications().ensureComputed();
    return getCombinedStatus(ignoreGraphics);
}

void IZVStateDouble_New::setDecision(enumZVMergeSide decision, bool flag)
{
    IZVStateDouble::setDecision(decision, flag);
    setDecisionOnListed(decision, flag);
}

bool IZVStateDouble_New::isEqual(bool ignoreGraphics)
{
    // The listed nodes are compared only if the state itself is equal.
    return IZVStateDouble::isEqual(ignoreGraphics) && areListedEqual(ignoreGraphics);
}

void IZVStateDouble_New::combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly)
{
    IZVStateDouble::combineChildrenStatus(status, ignoreGraphics, linksOnly);
    // Listed nodes are left out of a status that covers links only.
    if (!linksOnly) foldListedStatus(status, ignoreGraphics);
}
