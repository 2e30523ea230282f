// Decisions of link nodes and the values they give the merged model.
#include <mutex>
#include <typeinfo>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "platform/repository/IDObjectCopier.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
// Texts loaded under these ids take one inserted value: the reference name for kOnlyOneIncluded,
// the list of lost values for kValuesLost.
constexpr unsigned kOnlyOneIncluded = 47512;
constexpr unsigned kValuesLost = 47513;

// General settings, each read once on first use.
struct LinkSettings {
    ZVSettingOnce byElement;
    ZVSettingOnce unsafeCloning;
    ZVSettingOnce urCreation;
    ZVSettingOnce roundTripNewMerge;
    ZVSettingOnce roundTripMergeBack;
};

// Profile settings read once per process (stale when the profile changes: emptied by
// CZeltaVineManager::resetProcessCaches).
LinkSettings& settings()
{
    static LinkSettings s;
    return s;
}

bool readOnce(ZVSettingOnce& slot, std::string_view key)
{
    return ZVSettingsAccess::isGeneralSettingOnCached(slot, key);
}

bool mergeByElement() { return readOnce(settings().byElement, "DisableMergingLinkByHandle"); }
bool unsafeCloning() { return readOnce(settings().unsafeCloning, "DisableSafeLinkCloning"); }
bool urLinkCreation() { return readOnce(settings().urCreation, "EnableURLinkCreation"); }
bool roundTripNewMerge() { return readOnce(settings().roundTripNewMerge, "RoundTripZeltaVine_NewLinkMerge"); }
bool roundTripMergeBack() { return readOnce(settings().roundTripMergeBack, "RoundTripZeltaVine_TurnLinkMergeBack"); }

// The values the merge in hand lost, until it reports them (resetProcessCaches drops them too).
std::vector<IZVLinkNode::LostValue>& lostValues()
{
    // The accessor locks nothing itself: hold g_lostMutex while reading or changing the list.
    static std::vector<IZVLinkNode::LostValue> values;
    return values;
}
std::mutex g_lostMutex;   // a merge on several threads notes from its threads

CZeltaVineManager* manager() { return CZeltaVineManager::getGlobal(); }


IProject* mergeProject()
{
    CZeltaVineManager* m = manager();
    return m ? m->getMergeProject() : nullptr;
}

// The merge project's element with the handle's id; a missing one is made as an unresolved
// placeholder when asked.
IDObject* findInMergeProject(const IHandle& handle, bool createUnresolved)
{
    IProject* merge = mergeProject();
    if (!merge || handle.isEmpty()) return nullptr;
    // The search goes by id alone, so a handle that still names a source project finds its merged
    // element too.
    if (IDObject* found = merge->findById(handle.getId())) return found;
    return createUnresolved ? INObject::getObjectFromHandle(merge, handle, true) : nullptr;
}

bool inPredefinedTypes(const IDObject* element)
{
    auto* package = element ? dynamic_cast<ISubsystem*>(element->getSaveUnit()) : nullptr;
    return package && package->isPredefinedTypes();
}

// The copy of an owner keeps none of its own parts: only the chain being copied goes under it.
void dropAggregates(IDObject* copy)
{
    while (!copy->aggregates().empty()) copy->removeAggregate(copy->aggregates().back().get());
}

void releaseIfUnplaced(IDObject* copy)
{
    // A copy that already got an owner is left alone, so this may be called for any copy on a
    // failure path, null included.
    if (copy && copy->isKeptUnowned()) IDObject::releaseUnowned(copy);
}

std::string replacePlaceholder(std::string text, const std::string& value)
{
    const std::size_t at = text.find("%s");
    // Only the first placeholder is filled, and a text without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}
} // namespace

void IZVLinkNode::resetSettings() { settings() = LinkSettings{}; }

bool IZVLinkNode::mergesByElement() { return mergeByElement(); }

IZVTreeNode* IZVLinkNode::mergeDependency(bool& getsValue)
{
    getsValue = true;
    // An excluded or already applied link has nothing left to merge, so it names no dependency and
    // getsValue stays true.
    if (!isIncluded() || m_applied) return nullptr;
    if (IZVTreeNode* target = targetNodeInMerge()) {
        // False here means only that a value is not certain: for an excluded target,
        // resolveMergedTarget may still take a handle from the target's own side.
        getsValue = target->isIncluded();
        return target;
    }
    IHandle handle;
    targetReference().getHandle(handle);
    getsValue = !handle.isEmpty();
    return nullptr;
}

std::vector<IZVLinkNode::LostValue> IZVLinkNode::takeLostValues()
{
    std::vector<LostValue> out;
    const std::lock_guard lock(g_lostMutex);
    // Swapping under the lock empties the shared list in one step, so a value noted meanwhile by
    // another thread lands either in this result or in the next one.
    out.swap(lostValues());
    return out;
}

void IZVLinkNode::reportLostValues()
{
    // Taking the values first means the lock is not held while the message is shown. Each value
    // becomes its own line, so reference "r" with target "T" adds a line break and "r T".
    const std::vector<LostValue> lost = takeLostValues();
    if (lost.empty()) return;
    std::string list;
    for (const LostValue& value : lost) list += "\n" + value.referenceName + " " + value.target;
    notifyUserAndAsk(replacePlaceholder(ZVSettingsAccess::loadResString(kValuesLost), list), QlMB::IconWarning);
}

void IZVLinkNode::noteLost()
{
    std::string target = targetReference().getDisplayName();
    if (target.empty())
        if (IZVTreeNode* node = getTargetNode()) target = node->getName();
    // A graphic item is named by its kind: the element it shows tells which one it is.
    IDObject* item = targetReference().getObject();
    if (IDObject* shown = IZVCGIFacade::isGraphic(item) ? IZVCGIFacade::getModelObject(item) : nullptr)
        if (const std::string name = IZVCmpObject(shown).getDisplayName(); !name.empty()) target += " " + name;
    // A link made without any target has no value to lose.
    if (target.empty()) return;
    // The names are worked out before the lock is taken, which keeps the node lookups outside it
    // and holds other threads up only for the append.
    const std::lock_guard lock(g_lostMutex);
    lostValues().push_back({m_referenceName, std::move(target)});
}

IHandle IZVLinkNode::targetHandle()
{
    // The reference's own handle wins; the element of the target's node is asked only when that
    // handle is empty. The result may still be empty.
    IHandle handle;
    targetReference().getHandle(handle);
    if (handle.isEmpty())
        if (IZVTreeNode* node = getTargetNode()) {
            IZVCmpObject element;
            node->getElement(element);
            element.getHandle(handle);
        }
    return handle;
}

// ---- decisions

void IZVLinkNode::resetApplied()
{
    // resolveMergedTarget does not clear the handle itself. In a round trip that finds no target,
    // a handle left from the merge before would pass for the new result.
    m_mergedTargetHandle = IHandle();
    IZVTreeNode::resetApplied();
}

void IZVLinkNode::decidedOneSided()
{
    if (m_parent) m_parent->propagateDecisionUp(this);
}

void IZVLinkNode::initDecision(bool automatic, bool ignoreGraphics)
{
    // Inclusion is set afresh on each call, whatever was decided before. In normal order
    // (isReverseDiffOrder false) a one-sided link with side flag false starts included and one
    // with flag true excluded; the reverse order swaps them.
    if (m_bothSides)
        m_included = true;
    else
        m_included = m_sideFlag == isReverseDiffOrder();
    // m_decidedAutomatically still holds the value from before this call; it is overwritten only
    // after this test, so the two steps must keep their order.
    if (!m_resolved && (automatic || m_bothSides) && m_decidedAutomatically) {
        m_resolved = true;
        if (m_parent && isResolved()) m_parent->propagateDecisionUp(this);
    }
    m_decidedAutomatically = automatic;
    IZVTreeNode::initDecision(automatic, ignoreGraphics);
}

void IZVLinkNode::setDecision(enumZVMergeSide decision, bool automatic)
{
    if (CZeltaVineManager* m = manager()) m->setMergeModified(true);
    m_resolved = true;
    // A value on both sides stays included whatever side is taken, so neither the parent nor a
    // counterpart has to hear of it.
    if (m_bothSides) {
        m_included = true;
        return;
    }
    m_decidedAutomatically = automatic;
    // With side flag true, TakeRight includes the link and TakeLeft excludes it. If its left
    // counterpart then receives the same TakeRight, it becomes excluded, finds this link resolved
    // with the opposite inclusion, and does not call back.
    m_included = (decision == enumZVMergeSide::TakeLeft && !m_sideFlag) ||
                 (decision == enumZVMergeSide::TakeRight && m_sideFlag);
    decidedOneSided();
    // The same decision includes exactly one of two competing values, so the mirrored call
    // stops at this node.
    if (!automatic && m_counterpart && !(m_counterpart->m_resolved && m_counterpart->isIncluded() != isIncluded()))
        m_counterpart->setDecision(decision, false);
}

bool IZVLinkNode::agreesWithDecision(enumZVMergeSide& decision)
{
    if (m_bothSides) return true;
    // An included link speaks for its own side, an excluded one for the other: a right-only value
    // (side 1) that is excluded implies side 0.
    const std::uint32_t side = isIncluded() ? getSide() : otherSide(getSide());
    const enumZVMergeSide implied = toMergeSide(side);
    // None is filled in with the implied side, so a caller that hands the same variable on to the
    // next node has it checked against this one.
    if (decision == enumZVMergeSide::None) {
        decision = implied;
        return true;
    }
    return decision == implied;
}

IZVTreeNode* IZVLinkNode::findInconsistency()
{
    // Both can be included because an automatic setDecision leaves the counterpart as it was.
    if (!m_bothSides && m_counterpart && isIncluded() && m_counterpart->isIncluded()) {
        notifyUserAndAsk(replacePlaceholder(ZVSettingsAccess::loadResString(kOnlyOneIncluded), m_referenceName),
                         QlMB::IconError);
        return this;
    }
    return IZVTreeNode::findInconsistency();
}

IZVTreeNode* IZVLinkNode::targetToInclude()
{
    if (!isIncluded()) return nullptr;
    IZVTreeNode* target = getTargetNode();
    // getNodeInMerge is asked directly, since targetNodeInMerge falls back to the target itself
    // and would hide that it is not in the merge.
    return target && !target->getNodeInMerge() ? target : nullptr;
}

// ---- merge by handle

IZVTreeNode* IZVLinkNode::targetNodeInMerge()
{
    IZVTreeNode* target = getTargetNode();
    if (!target) return nullptr;
    // A target moved on one side is merged at its other place.
    IZVTreeNode* inMerge = target->getNodeInMerge();
    // The fallback still matters for a target outside the merge: its side elements can supply a
    // handle or an id to search by.
    return inMerge ? inMerge : target;
}

// The test is for the exact type: an object of a class derived from this one answers false.
bool IZVLinkNode::mergesOnAnyThread() const { return typeid(*this) == typeid(IZVLinkNode); }

IDObject* IZVLinkNode::createMergedElement()
{
    if (mergeByElement()) return computeMergedElement();
    // An excluded link passes through here without being applied, and getMergedElement then
    // returns null for it.
    if (!m_applied) resolveMergedTarget();
    return getMergedElement();
}

IDObject* IZVLinkNode::getMergedElement()
{
    if (!m_applied) return nullptr;
    // The lookup creates nothing and a miss is not remembered, so a target that reaches the merge
    // project after this link is found on a later call.
    if (!m_mergedElement && !m_mergedTargetHandle.isEmpty())
        m_mergedElement = findInMergeProject(m_mergedTargetHandle, false);
    return m_mergedElement;
}

void IZVLinkNode::resolveMergedTarget()
{
    if (!isIncluded() || m_applied) return;
    CZeltaVineManager* m = manager();
    // Set before the target is merged: if that merge leads back to this link, the inner call
    // returns at once instead of recursing without end.
    m_applied = true;
    m_mergedElement = nullptr;
    IDObject* merged = nullptr;
    // The two merge ways read different settings. With both switched off, a round trip uses
    // findRoundTripMergedTarget here, while computeMergedElement takes its ordinary path.
    if (m && m->isMode(ZVManagerMode::RoundTrip) && !roundTripNewMerge()) {
        merged = findRoundTripMergedTarget();
    } else {
        // Graphic-item and collaboration nodes bring their graphical merge with the diagrams;
        // until then no target node has one.
        IZVTreeNode* target = targetNodeInMerge();
        if (ZVMergePhase::copyingOrGraphical()) {   // targets are taken as the diagram brings them
            m_mergedTargetHandle = takeTargetHandle(target);
        } else if (target) {
            merged = target->createMergedElement();
            // A target that yields no merged element can still be named by the handle of its
            // source element, so the reference is kept.
            if (!merged) m_mergedTargetHandle = takeTargetHandle(target);
        } else {
            targetReference().getHandle(m_mergedTargetHandle);
        }
    }
    if (merged) {
        m_mergedTargetHandle = merged->getHandle();
        m_mergedElement = merged;
        return;
    }
    // A round trip that found nothing ends here as well, because that path fills only merged and
    // leaves the handle empty.
    if (m_mergedTargetHandle.isEmpty()) {
        if (!broughtWithDiagram(targetNodeInMerge())) noteLost();
        return;
    }
    IDObject* element = m_mergedTargetHandle.getObject();
    IProject* merge = mergeProject();
    // A handle without an object behind it, or one already in the merge project, is kept as it is.
    // In MergeElementsAPI mode an unresolved element also keeps its own project.
    if (!element || element->GetMyProject() == merge) return;
    if (m && m->isMode(ZVManagerMode::MergeElementsAPI) && element->isUR()) return;
    // Only the reference stays, to be resolved in the merge project.
    m_mergedTargetHandle.setProject(merge);
}

IHandle IZVLinkNode::takeTargetHandle(IZVTreeNode* target) const
{
    IHandle handle;
    if (!target) {
        targetReference().getHandle(handle);
        return handle;
    }
    IDObject* element = nullptr;
    // A link on both sides takes the element its target node stands for; a one-sided link takes
    // the element of its own side. When that side has none, the handle returned is empty.
    if (m_bothSides) {
        IZVCmpObject own;
        target->getElement(own);
        element = own.getObject();
    } else {
        element = m_sideFlag ? target->getRightElement() : target->getLeftElement();
    }
    return element ? element->getHandle() : handle;
}

bool IZVLinkNode::broughtWithDiagram(IZVTreeNode* target) const
{
    if (!ZVMergePhase::copyingOrGraphical()) return false;
    const IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(target);
    if (!graphic) return false;
    // For a link on both sides one item is enough; a one-sided link needs the item on its own
    // side.
    if (m_bothSides) return graphic->getLeftItem() || graphic->getRightItem();
    return m_sideFlag ? graphic->getRightItem() != nullptr : graphic->getLeftItem() != nullptr;
}

IHandle IZVLinkNode::getMergedTargetHandle()
{
    // The work is done once, so later calls return the stored handle until resetApplied.
    resolveMergedTarget();
    return m_mergedTargetHandle;
}

// ---- merge by element

IDObject* IZVLinkNode::computeMergedElement()
{
    if (!isIncluded()) return nullptr;
    // The first outcome is kept even when it is null, so a lost value is noted once and not on
    // each call.
    if (m_applied) return m_mergedElement;
    m_applied = true;
    m_mergedElement = nullptr;
    CZeltaVineManager* m = manager();
    IDObject* merged = nullptr;
    if (m && m->isMode(ZVManagerMode::RoundTrip) && roundTripMergeBack()) {
        merged = findRoundTripMergedTarget();
    } else {
        IZVTreeNode* target = targetNodeInMerge();
        if (ZVMergePhase::copyingOrGraphical()) {   // targets are taken as the diagram brings them
            merged = findMergedTargetByElement(target);
        } else if (target) {
            merged = target->createMergedElement();
            if (!merged) merged = findMergedTargetByElement(target);
        } else if (targetReference().isValid()) {
            merged = findOrCloneInMergeProject(targetReference());
        }
    }
    m_mergedElement = merged;
    if (!merged && !broughtWithDiagram(targetNodeInMerge())) noteLost();
    return merged;
}

IDObject* IZVLinkNode::findMergedTargetByElement(IZVTreeNode* target)
{
    if (!target) return findOrCloneInMergeProject(targetReference());
    // With false this holds only for a link on both sides, whose target may be cloned. A one-sided
    // link looks up its side's element by id and gets an unresolved placeholder when it is
    // missing.
    if (isEqual(false)) {
        IZVCmpObject own;
        target->getElement(own);
        return findOrCloneInMergeProject(own);
    }
    IDObject* element = m_sideFlag ? target->getRightElement() : target->getLeftElement();
    return element ? findInMergeProject(element->getHandle(), true) : nullptr;
}

IDObject* IZVLinkNode::findOrCloneInMergeProject(const IZVCmpObject& target)
{
    if (target.isEmpty()) return nullptr;
    IHandle handle;
    target.getHandle(handle);
    if (IDObject* found = findInMergeProject(handle, false)) return found;
    IDObject* element = target.getObject();
    // Elements of predefined types are referenced where they are and never copied into the merge
    // project.
    if (inPredefinedTypes(element)) return element;
    cloneUnresolvedTargetChain(element);
    // Cloning returns nothing, so its result is picked up by this second lookup under the same id.
    // If there is still none, the "EnableURLinkCreation" setting decides between a placeholder and
    // null.
    return findInMergeProject(handle, urLinkCreation());
}

void IZVLinkNode::cloneUnresolvedTargetChain(IDObject* target)
{
    CZeltaVineManager* m = manager();
    IProject* merge = mergeProject();
    if (!m || !merge || !target || !target->isUR()) return;
    const bool safe = !unsafeCloning();
    IDObject* current = target;
    IDObject* previous = nullptr;
    // Works from the target outwards. For an unresolved T in an unresolved P in a resolved Q, T is
    // copied, P is copied without its parts, T's copy moves under P's, and the loop stops at Q,
    // where P's copy is placed below.
    while (current && current->isUR()) {
        if (merge->findById(current->getID())) break;
        // Unless "DisableSafeLinkCloning" is set, a counterpart already merged is used before a
        // new copy is made.
        IDObject* copy = safe ? m->findMergedCounterpart(current) : nullptr;
        if (!copy) {
            copy = IDObjectCopier::copyToProject(current, merge);
            if (!copy) {
                releaseIfUnplaced(previous);
                return;
            }
            // previous is null only in the first round, so the target's own copy keeps its parts
            // and just the owners' copies are emptied.
            if (previous) dropAggregates(copy);
        }
        // Only a copy still without an owner is moved; a counterpart that already has its place
        // stays there. If the move fails, both loose copies are released.
        if (previous && previous->isKeptUnowned() && !previous->moveTo(copy)) {
            releaseIfUnplaced(previous);
            releaseIfUnplaced(copy);
            return;
        }
        current = current->getOwner();
        previous = copy;
    }
    if (!previous || !previous->isKeptUnowned()) return;
    IDObject* owner = nullptr;
    if (current) {
        // The owner's own merge comes first, then the merge project standing in for a source
        // project, then a lookup by id. The last also serves a chain cut short because the merge
        // project already had the owner.
        if (IZVTreeNode* node = m->findNode(IZVCmpObject(current))) owner = node->createMergedElement();
        if (!owner && dynamic_cast<IProject*>(current)) owner = merge;
        if (!owner) owner = merge->findById(current->getID());
    }
    if (!owner || !previous->moveTo(owner)) releaseIfUnplaced(previous);
}

// ---- round trip

IDObject* IZVLinkNode::findRoundTripMergedTarget()
{
    CZeltaVineManager* m = manager();
    if (!m || !(m->isMode(ZVManagerMode::RoundTrip) || m->isMode(ZVManagerMode::MergeElementsAPI))) return nullptr;
    IDObject* merged = nullptr;
    IDObject* target = targetReference().getObject();
    if (IZVTreeNode* node = getTargetNode()) {
        // An excluded node gives nothing here, and the search goes on to the lookup by id at the
        // end.
        if (node->isIncluded()) merged = node->createMergedElement();
    } else if (target) {
        // An ISCNode without a compare node ends the search with null, skipping the lookup by id
        // too.
        if (dynamic_cast<ISCNode*>(target)) return nullptr;
        IZVTreeNode* node = m->IZVFactory::findNode(target);
        if (node && node->isIncluded()) merged = node->createMergedElement();
        if (merged) return merged;
        for (IDObject* owner = target->getOwner(); owner; owner = owner->getOwner())
            if (IZVTreeNode* ownerNode = m->IZVFactory::findNode(owner)) {
                // The nearest owner with a compare node decides: if it is included, the target
                // itself is the answer; if not, owners further out are not asked.
                if (ownerNode->isIncluded()) merged = target;
                break;
            }
    }
    if (merged) return merged;
    IProject* merge = mergeProject();
    IProject* project = nullptr;
    // The project to search is that of the parent's merged element, or else the merge project when
    // the target already lies in it. With neither, the result is null.
    if (IDObject* parentMerged = m_parent ? m_parent->getMergedElement() : nullptr)
        project = parentMerged->GetMyProject();
    else if (target && merge && target->GetMyProject() == merge)
        project = merge;
    const IHandle handle = targetHandle();
    return project && !handle.isEmpty() ? project->findById(handle.getId()) : nullptr;
}
