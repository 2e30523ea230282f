/*
 * Builds and merges the nodes of transitions and static reactions that one side has. Transitions
 * turn targets and aggregates into children much as the pair nodes do, with the base as the only
 * other element to match against. A static reaction is merged in one of two ways: the plain class
 * copies it next to the merged state, while the _New class works on the copy of the statechart and
 * removes the reaction if it is left out.
 */
#include "gemdi/nodes/IZVTransitionSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVStateDouble.h"
#include "gemdi/nodes/IZVStateSingle.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlNotify.h"

IZVTransitionSingle::~IZVTransitionSingle() = default;

void IZVTransitionSingle::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, element, base] = *sides;
    auto targets = buildNameMapOfReference("itsTarget", element);
    auto baseTargets = base.isValid() ? buildNameMapOfReference("itsTarget", base) : nullptr;
    for (const SZVCmpNode& match : matchNameMapsOneSided(targets.get(), int(m_side), baseTargets.get(), true, false))
        if (auto link = manager->createLinkNode(IZVCmpObject(match.getPresentElement()), false, m_side == 1, this, match))
            attachToParent(std::move(link), *this);
    for (const SZVCmpNode& match : matchAggregates(element, base, true))
        if (auto child = manager->createStatechartNode(match, this, getDiagramNode())) attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    for (PackedObjectHolder* packed : {&element, &base}) {
        if (!packed->isValid()) continue;
        for (const char* name : {"itsTarget", "itsSource", "ofState"}) packed->removeHandles(name);
    }
    buildReferenceNodes(element, base);
}

std::string IZVTransitionSingle::getName() { return transitionName(m_element, false); }

IZVTransitionSingle_New::~IZVTransitionSingle_New() = default;

IDObject* IZVTransitionSingle_New::createMergedElement()
{
    mergeGoverningFirst(getDiagramNode(), m_applied);
    return IZVTransitionSingle::createMergedElement();
}

void IZVTransitionSingle_New::doBuildChildren() { buildAggregatesAndReferences(); }

std::string IZVTransitionSingle_New::getName() { return transitionName(m_element, true); }

IZVStaticReactionSingle::~IZVStaticReactionSingle() = default;

void IZVStaticReactionSingle::doBuildChildren() { beginChildrenBuild(); }

IDObject* IZVStaticReactionSingle::createMergedElement()
{
    if (!isIncluded() || m_applied) return nullptr;
    // Set before the checks below, so the parent state needs its merged element by the first call;
    // later calls return at once.
    m_applied = true;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IZVTreeNode* state = m_parent;
    if (!manager || !state || isLeftTaken() == state->isLeftTaken()) return nullptr;
    auto* merged = qlCast<ISCNode>(state->getMergedElement());
    if (!merged || !merged->getOwner()) return nullptr;
    const bool left = isLeftTaken();
    IProject* source = manager->activateSide(left);
    IDObject* copy = nullptr;
    {
        // Lives for this block alone, so messages are silenced during the copy and not in the
        // steps after it.
        SilenceMessageObject silence;
        copy = copyElementToProject(m_element, source);
    }
    // Activated again so that addUnit runs with this side active, whatever the copy did to the
    // active project.
    manager->activateSide(left);
    if (!copy) return nullptr;
    manager->addUnit(left, copy);
    if (auto* reaction = qlCast<ITransition>(copy)) {
        // Both ends are the merged state, because a reaction stays within its state; they are set
        // before the copy moves to that state's owner.
        reaction->setItsSource(merged);
        reaction->setItsTarget(merged);
    }
    copy->moveTo(merged->getOwner());
    return nullptr;
}

IZVStaticReactionSingle_New::~IZVStaticReactionSingle_New() = default;

void IZVStaticReactionSingle_New::doBuildChildren() { beginChildrenBuild(); }

IDObject* IZVStaticReactionSingle_New::createMergedElement()
{
    mergeGoverningFirst(getDiagramNode(), m_applied);
    if (isLeftOutOfOtherSidesCopy()) return nullptr;
    // Setting m_applied here makes the removal happen once, as a second call no longer enters this
    // branch.
    if (!isIncluded() && !m_applied) {
        // Left out, it goes from the statechart copy that brought it along.
        m_applied = true;
        removeGraphicalCopy(IZVCmpObject(m_element));
        return nullptr;
    }
    // The qualified call goes straight to the diagram aggregate's rule and passes over the
    // overrides of the transition classes in between.
    return IZVDiagramAggregateSingle::createMergedElement();
}
