/*
 * Builds and names the nodes of transitions and static reactions that both sides have, and holds
 * the helpers that the one-sided nodes share. A plain transition matches its targets into link
 * nodes, then its aggregates, and leaves the remaining references to the general build. The _New
 * classes have the governing statechart merged before themselves through mergeGoverningFirst.
 */
#include "gemdi/nodes/IZVTransitionDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace {
constexpr const char* kItsTarget = "itsTarget";
constexpr const char* kItsSource = "itsSource";
constexpr const char* kOfState = "ofState";
} // namespace

std::string transitionName(IDObject* element, bool enhanced)
{
    auto* transition = qlCast<ITransition>(element);
    if (!transition) return {};
    std::string name = transition->getTriggerGuardString();
    // With no trigger or guard, a transition named "t1" that is a placeholder shows as "t1 (U)" in
    // the enhanced form and as " (U)" in the other.
    if (enhanced && name.empty()) name = transition->name();
    if (transition->isUR()) name += " (U)";
    return name;
}

std::string labelBeforeAction(const std::string& label)
{
    const std::size_t slash = label.find('/');
    // "ev[x>0]/go()" gives "ev[x>0]", "/go()" gives an empty text, and a label without a slash is
    // returned whole.
    return slash == std::string::npos ? label : label.substr(0, slash);
}

void mergeGoverningFirst(IZVTreeNode* governing, bool applied)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (applied || !governing || !manager) return;
    // Outside these phases the governing node is left alone. Callers pass their m_applied, so a
    // node already merged does not trigger the chart again.
    if (ZVMergePhase::copyingOrBuilding()) governing->createMergedElement();
}

IZVTransitionDouble::~IZVTransitionDouble() = default;

void IZVTransitionDouble::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, left, right, base] = *sides;
    auto leftTargets = buildNameMapOfReference(kItsTarget, left);
    auto rightTargets = buildNameMapOfReference(kItsTarget, right);
    auto baseTargets = base.isValid() ? buildNameMapOfReference(kItsTarget, base) : nullptr;
    // The base map may be null when there is no valid base; the targets are then matched between
    // the two sides alone.
    for (const SZVCmpNode& match : matchNameMaps(leftTargets.get(), rightTargets.get(), baseTargets.get(), true, false)) {
        // A target found on the left alone gives false for both flags, one on the right alone
        // gives false and true, a matched pair gives true twice.
        const bool both = match.left.getObject() && match.right.getObject();
        if (auto link = manager->createLinkNode(IZVCmpObject(match.getPresentElement()), both,
                                                match.right.getObject() != nullptr, this, match))
            attachToParent(std::move(link), *this);
    }
    for (const SZVCmpNode& match : matchAggregates(left, right, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    for (PackedObjectHolder* packed : {&left, &right, &base}) {
        if (!packed->isValid()) continue;
        // The targets already have link nodes, and the source and owning state get none, so all
        // three must be gone before the reference build below.
        for (const char* name : {kItsTarget, kItsSource, kOfState}) packed->removeHandles(name);
    }
    buildReferenceNodes(left, right, base);
}

void IZVTransitionDouble::getAttributeValue(std::string& out)
{
    std::string label;
    getAttributeDisplayValue(label, "Label");
    out = labelBeforeAction(label);
}

// Only the left element names the pair, even where the right one has another trigger.
std::string IZVTransitionDouble::getName() { return transitionName(m_left, false); }

IZVTransitionDouble_New::~IZVTransitionDouble_New() = default;

IDObject* IZVTransitionDouble_New::createMergedElement()
{
    mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVTransitionDouble::createMergedElement();
}

void IZVTransitionDouble_New::doBuildChildren() { buildAggregatesAndReferences(); }

std::string IZVTransitionDouble_New::getName() { return transitionName(m_left, true); }

IZVStaticReactionDouble::~IZVStaticReactionDouble() = default;

// Starts the build but makes no nodes for targets, aggregates or references, unlike the transition
// it derives from.
void IZVStaticReactionDouble::doBuildChildren() { beginChildrenBuild(); }

IZVStaticReactionDouble_New::~IZVStaticReactionDouble_New() = default;

void IZVStaticReactionDouble_New::doBuildChildren() { beginChildrenBuild(); }
