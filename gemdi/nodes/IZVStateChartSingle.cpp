/*
 * Builds the child nodes of a statechart present on one side, and brings that statechart into the
 * result when it is included. Building first turns the matched aggregates into nodes, holding the
 * states back until all of them exist so that a state can hang under another. The root state's
 * default transition, its aggregates, the diagram and the reference nodes follow. Creating the
 * merged element builds the children, looks for an existing merged object before copying, then
 * registers what it got; the children make their own merged elements just when the copying step
 * supplied it.
 */
#include "gemdi/nodes/IZVStateChartSingle.h"

#include <map>

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVStateAbs_New.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "gemdi/nodes/ZVTransitionPairing.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVStateChartSingle::~IZVStateChartSingle() = default;

namespace {
// The root state itself does not count. With root R, A under R and B under A, A qualifies because
// its parent is R, while B fails: its parent A has a parent and is not the root. A state without a
// parent qualifies too.
bool isTopLevelState(IDObject* element, IStateChart* statechart)
{
    auto* state = qlCast<ISCNode>(element);
    if (!state || state == statechart->getRootState()) return false;
    auto* parent = qlCast<ISCNode>(state->getParent());
    return !parent || !parent->getParent() || parent == statechart->getRootState();
}
} // namespace

void IZVStateChartSingle::doBuildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    auto* statechart = qlCast<IStateChart>(m_element);
    if (!manager || !statechart) return;
    auto* base = qlCast<IStateChart>(m_base.getObject());
    ISCNode* root = statechart->getRootState();
    std::vector<std::unique_ptr<IZVTreeNode>> states;
    std::map<IDObject*, IZVTreeNode*> byState;
    for (const SZVCmpNode& match : matchElementAggregates(false)) {
        IDObject* present = match.getPresentElement();
        if (isTopLevelState(present, statechart)) {
            if (!isStatechartElementCompared(IZVCmpObject(present))) continue;
            if (auto node = manager->createStatechartNode(match, this, this)) {
                byState[present] = node.get();
                states.push_back(std::move(node));
            }
        } else if (qlIsA<ISwimlane>(present) || isDiagramAggregateKind(present, present ? present->getOwner() : nullptr) ||
                   ZVTransitionPairing::leavesNoState(present)) {
            // A transition that leaves no state is in no state's outgoing list.
            if (auto node = manager->createStatechartNode(match, this, this)) attachToParent(std::move(node), *this);
        }
    }
    // States under their parent's node, top-level ones here.
    for (auto& node : states) {
        auto* state = qlCast<ISCNode>(node->getLeftElement() ? node->getLeftElement() : node->getRightElement());
        IDObject* parent = state ? state->getParent() : nullptr;
        auto it = parent && parent != root ? byState.find(parent) : byState.end();
        // The statechart itself takes the state when the parent is the root, has no node in
        // byState, or has an IZVStateAbs_New node. Otherwise, a state whose parentless, non-root
        // parent also passed isTopLevelState goes under that parent's node.
        IZVTreeNode* owner = it == byState.end() || IZVStateAbs_New::fromNode(it->second) ? this : it->second;
        attachToParent(std::move(node), *owner);
    }
    if (auto* rootState = qlCast<IState>(root); rootState && rootState->getDefaultTransition()) {
        auto* baseRoot = base ? qlCast<IState>(base->getRootState()) : nullptr;
        SZVCmpNode triple(rootState->getDefaultTransition(), m_side, baseRoot ? baseRoot->getDefaultTransition() : nullptr);
        if (auto node = manager->createStatechartNode(triple, this, this)) attachToParent(std::move(node), *this);
    }
    if (root) {
        // A temporary node that is not attached to the tree; it serves to match the root state's
        // aggregates with those of the base root, and the resulting nodes become children of the
        // statechart.
        IZVTNSingle rootNode(root, m_side, nullptr, base ? base->getRootState() : nullptr);
        for (const SZVCmpNode& match : rootNode.matchElementAggregates(true))
            if (auto node = manager->createStatechartNode(match, this, this)) attachToParent(std::move(node), *this);
    }
    // A diagram owned by another element gets no node here, and a base diagram that the base does
    // not own is dropped from the comparison.
    if (IStateChartDiagram* diagram = statechart->getStateChartDiagram(); diagram && diagram->getOwner() == statechart) {
        IStateChartDiagram* baseDiagram = base ? base->getStateChartDiagram() : nullptr;
        if (baseDiagram && baseDiagram->getOwner() != base) baseDiagram = nullptr;
        if (auto node = manager->createStatechartNode(SZVCmpNode(diagram, m_side, baseDiagram), this, this))
            attachToParent(std::move(node), *this);
    }
    buildListedStates(*this);
    markDifferingChildrenPending();
    PackedObjectHolder element(m_element, PackMode::Children);
    PackedObjectHolder basePack(m_base.getObject(), PackMode::Children);
    buildReferenceNodes(element, basePack);
}

IDObject* IZVStateChartSingle::createMergedElement()
{
    // After a first attempt the stored result is returned, even when that attempt ended in null.
    // An element that is not included returns before m_applied is set, so it can still be merged
    // once it is included.
    if (m_applied) return m_mergedElement;
    if (!isIncluded()) return nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    if (isIncludedByDescendant() && !m_included) return IZVTNSingle::createMergedElement();
    // Set before the children are built and the copy is made, so a nested call returns the stored
    // element instead of starting a second copy.
    m_applied = true;
    buildChildren();
    const bool left = m_side == 0;
    IProject* source = manager->activateSide(left);
    const bool enhanced = isStateChartGraphicMergeEnhanced();
    IDObject* holder = enhanced && m_parent ? m_parent->getMergedElement() : nullptr;
    IDObject* merged = isMergedGraphically() ? getMergedObject() : nullptr;
    bool copied = false;
    if (!merged) {
        merged = copyElementToResult();
        if (!merged) {
            merged = copyIntoMergeProject(m_element, source, holder);
            // Also true when copyIntoMergeProject returned a nested statechart's existing
            // counterpart rather than a new copy; its children still have to apply their
            // decisions.
            copied = merged != nullptr;
        }
    }
    m_mergedElement = merged;
    if (!merged) return nullptr;
    manager->addUnit(left, merged);
    manager->registerNode(merged, this);
    setMergedObject(merged);
    // The index has to exist before the children create their merged elements, since
    // findMergedCopy searches it. A copy from side 0 makes mergedCopyHolds(1) false; -1 makes it
    // true for both sides.
    if (enhanced) indexMergedCopy(merged, copied ? int(m_side) : -1);
    if (copied) {
        if (enhanced)
            mergeElementsIntoCopy(*this, merged);
        else
            createChildrenMergedElements();
    }
    return merged;
}

SZVModification IZVStateChartSingle::refreshStatus(bool ignoreGraphics)
{
    getModifications().ensureComputed();
    return getCombinedStatus(ignoreGraphics);
}

bool IZVStateChartSingle::canBeIncluded()
{
    if (!m_parent) return true;
    for (const auto& sibling : m_parent->getChildren()) {
        if (sibling.get() == this) continue;
        // Siblings that are not IZVTNSingle do not block inclusion.
        auto* single = dynamic_cast<IZVTNSingle*>(sibling.get());
        if (single && qlIsA<IStateChart>(single->getObject()) && single->isIncluded()) return false;
    }
    return true;
}
