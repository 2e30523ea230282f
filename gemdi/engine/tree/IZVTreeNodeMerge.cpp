// Decisions, inclusion checks and applying a node into the merge project.
#include <algorithm>
#include <unordered_map>
#include <string>
#include <vector>

#include "gemdi/engine/merge/CZVMergedIds.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/compare/ZVReferenceOrder.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/ZVMixedDecisionHolds.h"
#include "gemdi/engine/tree/ZVParallelMerge.h"
#include "gemdi/engine/merge/ZVMergeError.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/res/ZVStringTable.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "platform/repository/IDObjectCopier.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlStack.h"

namespace {
constexpr const char* kDontFixDoubleNodesIds = "DontFixDoubleNodesIds";
constexpr const char* kDisableMergingLinkByHandle = "DisableMergingLinkByHandle";
constexpr const char* kItsInterfaceItem = "itsInterfaceItem";
constexpr const char* kItsTrigger = "itsTrigger";
constexpr const char* kReception = "IReception";

// String table ids. Each text is formatted with two arguments in this order: the element's user
// class name, then its name.
constexpr unsigned kReturnTypeNotIncluded = 29022;
constexpr unsigned kTypeNotIncluded = 29023;
constexpr unsigned kCannotCopy = 29024;

// Each field is a slot that readOnce fills on first use. resetSettingCaches assigns a fresh object
// over all of them, so a setting added here is reset along with the others.
struct SettingCache {
    ZVSettingOnce reverseDiffOrder;
    ZVSettingOnce dontFixIds;
    ZVSettingOnce mergeLinkByHandle;
};
// Profile settings read once per process (stale when the profile changes: emptied by
// CZeltaVineManager::resetProcessCaches).
SettingCache& settingCache()
{
    static SettingCache cache;
    return cache;
}

bool readOnce(ZVSettingOnce& slot, std::string_view key)
{
    return ZVSettingsAccess::isGeneralSettingOnCached(slot, key);
}

// Compares by id and not by pointer, so the left and right copies of one element match. Two nulls
// do not count as the same element.
bool sameId(const IDObject* a, const IDObject* b) { return a && b && a->getID() == b->getID(); }

std::string nameOf(const IDObject* element)
{
    // An element that is not an INObject gets an empty name; rebindTriggers skips triggers with an
    // empty name.
    auto* named = qlCast<INObject>(element);
    return named ? named->name() : std::string();
}

// The operation or reception of name that a trigger can bind to, searched with inherited ones.
IDObject* findTriggerTarget(const IClassifier* cls, const std::string& name)
{
    if (!cls) return nullptr;
    // Operations are searched first, so an operation or reception found there wins over a
    // reception of the same name among the direct aggregates. The second loop looks only at this
    // classifier's own aggregates, not at inherited ones.
    for (IDObject* op : cls->getOperations(true))
        if ((qlCast<ITriggered>(op) || qlCast<IReception>(op)) && nameOf(op) == name) return op;
    for (const auto& a : cls->aggregates())
        if (qlCast<IReception>(a.get()) && nameOf(a.get()) == name) return a.get();
    return nullptr;
}

// Resets the repository's unresolved-reference creation when the merge leaves early.
class CreateURScope {
public:
    // The old flag is saved before it is switched on, and the destructor restores that saved value
    // instead of plain false. Nested scopes therefore leave the outer one's setting intact.
    CreateURScope() : m_was(IUnit::createURs()) { IUnit::setCreateUR(true); }
    ~CreateURScope() { IUnit::setCreateUR(m_was); }
    CreateURScope(const CreateURScope&) = delete;
    CreateURScope& operator=(const CreateURScope&) = delete;

private:
    bool m_was;
};
} // namespace

bool IZVTreeNode::isReverseDiffOrder() { return readOnce(settingCache().reverseDiffOrder, ZVStr::ReverseDiffOrder); }

void IZVTreeNode::resetSettingCaches() { settingCache() = SettingCache{}; }

// ---- attribute decisions

enumZVMergeSide IZVTreeNode::getAttributeDecision(std::int64_t index) const
{
    // The map exists only once some attribute has been decided on its own. None means "nothing
    // stored for this index", and m_decision is not consulted, so callers that want the node's
    // decision as a fallback must apply it themselves.
    if (!m_attributeDecisions) return enumZVMergeSide::None;
    auto found = m_attributeDecisions->find(index);
    return found == m_attributeDecisions->end() ? enumZVMergeSide::None : found->second;
}

// Both steps belong together: dropping only the record would leave the index listed as pending,
// with no difference left to decide.
void IZVTreeNode::clearAttributeDifference(std::int64_t index)
{
    m_modifications.removeModification(index);
    removePendingAttribute(index);
}

void IZVTreeNode::storeAttributeDecision(std::int64_t index, enumZVMergeSide decision)
{
    if (!m_attributeDecisions) m_attributeDecisions = std::make_unique<std::map<std::int64_t, enumZVMergeSide>>();
    (*m_attributeDecisions)[index] = decision;
}

void IZVTreeNode::fillAttributeDecisions(std::int64_t index, enumZVMergeSide decision)
{
    // The records must be computed before they are read. Without any records no map is created,
    // and the decision passed in is not stored either.
    m_modifications.ensureComputed();
    const auto* records = m_modifications.records();
    if (!records || records->empty()) return;
    if (!m_attributeDecisions) m_attributeDecisions = std::make_unique<std::map<std::int64_t, enumZVMergeSide>>();
    // Gives the decided attributes explicit entries. With m_decision TakeLeft, records 1, 2 and 3,
    // and 2 still pending, a call with (3, TakeRight) stores 1 as TakeLeft and 3 as TakeRight and
    // leaves 2 without an entry. An index that has no record stores no decision of its own, which
    // recomputeMixedDecisions uses by passing -1.
    for (const auto& record : *records) {
        const std::int64_t i = record.first;
        if (i == index) {
            (*m_attributeDecisions)[i] = decision;
            continue;
        }
        if (isAttributePending(i)) continue;
        const enumZVMergeSide stored = getAttributeDecision(i);
        // A merged value came from neither side alone, so the node's general decision must not
        // overwrite that mark.
        if (stored == enumZVMergeSide::MergedAutomatically || stored == enumZVMergeSide::MergedManually) continue;
        (*m_attributeDecisions)[i] = m_decision;
    }
}

bool IZVTreeNode::attributeDecisionsAllAre(enumZVMergeSide decision) const
{
    // Without a map the node's single decision stands for all its attributes. A map with no
    // entries counts as agreement with whatever is asked.
    if (!m_attributeDecisions) return m_decision == decision;
    for (const auto& entry : *m_attributeDecisions)
        if (entry.second != decision) return false;
    return true;
}

void IZVTreeNode::setAttributeDecision(std::int64_t index, enumZVMergeSide decision)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    // Read before and after the pending mark is removed, so the step from unresolved to resolved
    // is seen on the call that settles the last open item. Later changes to a resolved node do not
    // notify the parent again.
    const bool wasResolved = isResolved();
    removePendingAttribute(index);
    const bool nowResolved = isResolved();
    const bool merged = decision == enumZVMergeSide::MergedAutomatically || decision == enumZVMergeSide::MergedManually;
    // A node decided automatically keeps that flag only while its attributes are merged
    // automatically. Any other decision on one attribute makes the node count as decided by hand.
    if (m_decidedAutomatically) {
        if (decision == enumZVMergeSide::MergedAutomatically) {
            fillAttributeDecisions(index, decision);
            return;
        }
        m_decidedAutomatically = false;
    }
    if (merged) {
        fillAttributeDecisions(index, decision);
        return;
    }
    // Other items are still open, so only this entry is recorded. Filling in the rest or folding
    // the map into one decision has to wait until the node is resolved.
    if (!nowResolved) {
        storeAttributeDecision(index, decision);
        return;
    }
    if (!wasResolved && m_parent) m_parent->propagateDecisionUp(this);
    // With no map and a decision that differs from m_decision, the other attributes must be
    // written out as well. If m_decision is TakeLeft and one attribute becomes TakeRight, storing
    // that entry alone would make getAttributeDecision answer None for the others.
    if (m_attributeDecisions || decision == m_decision)
        storeAttributeDecision(index, decision);
    else
        fillAttributeDecisions(index, decision);
    // Once all stored attributes and all children agree, the map is folded back into m_decision.
    // With entries {1: TakeLeft, 3: TakeRight}, setting 1 to TakeRight drops the map and makes the
    // node TakeRight, provided the children are TakeRight too.
    if (attributeDecisionsAllAre(decision) && areAllChildrenDecidedAs(decision)) {
        m_attributeDecisions.reset();
        m_decision = decision;
    }
}

// ---- decisions of the subtree

void IZVTreeNode::setResolvedRecursive(bool automatic)
{
    // Marks the whole subtree, links included, as settled and records whether that happened
    // automatically. It leaves m_decision and the stored attribute decisions alone and does not
    // tell the parent, so the caller must take care of both.
    m_decidedAutomatically = automatic;
    m_resolved = true;
    clearPendingChildren();
    clearPendingAttributes();
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) node->setResolvedRecursive(automatic);
}

void IZVTreeNode::decideRecursively(enumZVMergeSide decision, bool ignoreGraphics,
                                     std::vector<IZVTreeNode*>* takenWhole)
{
    // A resolved or equal node ends the descent, so decisions already made below it are not
    // overwritten.
    if (isResolved() || isEqual(ignoreGraphics)) return;
    const SZVModification status = refreshStatus(ignoreGraphics);
    if (!status.is(enumZVDiffKind::None)) {
        auto* pair = dynamic_cast<IZVTNDouble*>(this);
        IDObject* left = getLeftElement();
        // Diagrams and statecharts are decided as a whole.
        const bool whole = qlCast<IVeryAbsDiagram>(left) || qlCast<IStateChart>(left);
        // A node that is not a pair, or that is decided as a whole, hands its subtree to
        // setDecision, and the loop below is not reached.
        if (!isPairNode() || !pair || whole) {
            const bool oneSided = status.is(enumZVDiffKind::Added) || status.is(enumZVDiffKind::Deleted) ||
                                  status.is(enumZVDiffKind::Modified);
            // Tells the caller which whole pairs were more than a plain acceptance of a change. A
            // pair is left out only when its status is Added, Deleted or Modified and maps to the
            // very side chosen; a conflict, or a choice against the changed side, is listed.
            if (whole && takenWhole && isPairNode() && !(oneSided && toMergeSide(status.value) == decision))
                takenWhole->push_back(this);
            setDecision(decision, false);
            return;
        }
        // Decides only the pair's own part; its children and links are decided one by one in the
        // loop below. A node whose own status is None goes straight to that loop, because its
        // difference lies deeper.
        pair->applyDecision(decision, false);
    }
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next())
        node->decideRecursively(decision, ignoreGraphics, takenWhole);
}

// For a pair of IMSC elements, each child's decision feeds back into the parent's own one. In
// propagateDecisionUp other parents are recomputed only for one-sided links.
bool IZVTreeNode::isDecidedByEveryChild() const { return isPairNode() && qlCast<IMSC>(getLeftElement()); }

void IZVTreeNode::recomputeMixedDecisions(enumZVMergeSide childDecision)
{
    // While the children disagree, only the flag changes and the parent keeps its previous
    // decision. Once they agree, the parent takes their decision if its attributes agree too;
    // otherwise the attributes get explicit entries so that their differing choices stay visible.
    m_hasMixedDecisions = !areAllChildrenDecidedAs(childDecision);
    if (m_hasMixedDecisions) return;
    if (attributeDecisionsAllAre(childDecision)) {
        m_attributeDecisions.reset();
        m_decision = childDecision;
    } else {
        fillAttributeDecisions(-1, m_decision);
    }
}

void IZVTreeNode::propagateDecisionUp(IZVTreeNode* child)
{
    IZVTreeNode* parent = this;
    while (parent && child) {
        // When this returns true the notification has been taken over there, so the walk ends
        // without touching the pending lists here.
        if (ZVDecisionsAhead::notesPropagation(parent, child)) return;
        parent->removePendingChild(child);
        // A link present on one side only carries its own decision, so it can make the parent's
        // decision mixed even if the parent is not an IMSC pair.
        const bool oneSidedLink = child->isLinkNode() && !child->isPairNode();
        if (oneSidedLink || parent->isDecidedByEveryChild()) {
            const enumZVMergeSide childDecision =
                child->isPairNode() ? child->getMergeDecision() : child->getEffectiveDecision();
            // While the parent decides its subtree as childDecision, a recompute that finds the
            // parent's own decision and no per-attribute ones changes only the mixed flags,
            // which the last recompute sets: it is owed to the end of the hold. Any other one
            // runs now and settles what was owed.
            ZVMixedDecisionHolds::Hold* hold = ZVMixedDecisionHolds::find(parent);
            if (hold && childDecision == hold->arg && parent->m_decision == hold->arg && !parent->m_attributeDecisions) {
                hold->owe();
            } else {
                if (hold) hold->settle();
                parent->recomputeMixedDecisions(childDecision);
            }
        }
        // A parent that still has open items stays pending at its own owner, so nothing changes
        // further up. The walk climbs only as long as each removal leaves the parent resolved.
        if (!parent->m_parent || !parent->isResolved()) break;
        child = parent;
        parent = parent->m_parent;
    }
}

namespace {
bool agreeAll(IZVTreeNode* node, enumZVMergeSide& decision)
{
    // The decision is shared by reference through the whole walk: the first node that implies a
    // side sets it, and later nodes must match it. The first mismatch stops the walk.
    if (!node->agreesWithDecision(decision)) return false;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* n = it.first(); n; n = it.next())
        if (!agreeAll(n, decision)) return false;
    return true;
}
// Whether the included values of a reference are the right's alone, and not the left's as
// well: every right value, no left-only one, and the sides' values differ.
bool takesRightValuesOnly(const CMapAssociations::Entry& entry)
{
    bool differ = false;
    for (const auto& link : entry.list) {
        SZVCmpNode ends;
        link->getSides(ends);
        const bool onRight = ends.right.isValid();
        // Example: A on both sides and included, B left-only and excluded, C right-only and
        // included gives true. Excluding C, or including B, gives false. If the values are all
        // shared, differ stays false and the left's order is kept.
        if (onRight != link->isIncluded()) return false;
        differ = differ || onRight != ends.left.isValid();
    }
    return differ;
}

// The link nodes of one reference in the order the merge writes them: their own (the left's,
// right-only values where they stood), or with a right element given, the order of its list,
// each left-only value after the value it followed.
std::vector<IZVLinkNode*> linksInWrittenOrder(const CMapAssociations::Entry& entry, const IDObject* right)
{
    std::vector<IZVLinkNode*> links;
    links.reserve(entry.list.size());
    for (const auto& link : entry.list) links.push_back(link.get());
    const std::vector<IHandle>* order = right ? right->findRefs(entry.name) : nullptr;
    // Without a right list, or with fewer than two links, there is nothing to reorder and the
    // links keep their own order.
    if (!order || links.size() < 2) return links;
    std::unordered_map<QlId, std::vector<std::size_t>> places;
    // Places are pushed from last to first, so back() is the earliest unused one. A target that
    // occurs twice in the right list thus gives its places out in ascending order.
    for (std::size_t i = order->size(); i-- > 0;) places[(*order)[i].getId()].push_back(i);
    // Sort keys: 2 (p + 1) for the value at place p of the right list, one more for a
    // left-only value after it.
    std::vector<std::pair<std::size_t, std::size_t>> keys;
    // Right list [X, Y] and links [Y, L, X] with L left-only give Y key 4, L key 5 and X key 2, so
    // the written order is X, Y, L. A left-only value ahead of any matched one gets key 1 and
    // comes first. Equal keys fall back to the link index, which keeps several left-only values
    // after one anchor in their own order.
    keys.reserve(links.size());
    std::size_t after = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        SZVCmpNode ends;
        links[i]->getSides(ends);
        IHandle handle;
        if (ends.right.isValid()) ends.right.getHandle(handle);
        // A right value whose handle is empty, missing from the list or already used up is placed
        // like a left-only value, after the last matched one.
        auto found = handle.isEmpty() ? places.end() : places.find(handle.getId());
        if (found == places.end() || found->second.empty()) {
            keys.emplace_back(after + 1, i);
            continue;
        }
        after = 2 * (found->second.back() + 1);
        found->second.pop_back();
        keys.emplace_back(after, i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<IZVLinkNode*> sorted;
    sorted.reserve(links.size());
    for (const auto& key : keys) sorted.push_back(links[key.second]);
    return sorted;
}
} // namespace

bool IZVTreeNode::shownValueAgrees(std::string_view shown, std::string_view left, std::string_view right,
                                   enumZVMergeSide& decision)
{
    // The left is tested first, so when both sides hold the same text the shown value implies
    // TakeLeft. Shown "b" with left "a" and right "b" turns None into TakeRight; a later value
    // that implies TakeLeft then returns false. A text equal to neither side never agrees.
    enumZVMergeSide implied;
    if (shown == left)
        implied = enumZVMergeSide::TakeLeft;
    else if (shown == right)
        implied = enumZVMergeSide::TakeRight;
    else
        return false;
    if (decision == enumZVMergeSide::None) decision = implied;
    return decision == implied;
}

enumZVMergeSide IZVTreeNode::checkDecisionsConsistent()
{
    // None is the answer for a subtree with conflicting decisions. A subtree where no node implied
    // a side is consistent, and TakeLeft is returned so that it is not mistaken for a conflict.
    enumZVMergeSide decision = enumZVMergeSide::None;
    if (!agreeAll(this, decision)) return enumZVMergeSide::None;
    return decision == enumZVMergeSide::None ? enumZVMergeSide::TakeLeft : decision;
}

// ---- type inclusion

IZVTreeNode* IZVTreeNode::getOtherPlace()
{
    // An element moved to another owner on one side appears as two one-sided nodes that share an
    // id. The other node is found by looking the id up in both compared projects.
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IDObject* own = getNodeElement();
    if (isPairNode() || isLinkNode() || !manager || !own) return nullptr;
    for (IProject* project : {manager->getLeftProject(), manager->getRightProject()}) {
        IDObject* same = project ? project->findById(own->getID()) : nullptr;
        // The lookup in the node's own project normally finds this very element, which must be
        // skipped.
        if (!same || same == own) continue;
        IZVTreeNode* other = manager->findNode(IZVCmpObject(same));
        if (other && other != this && !other->isPairNode()) return other;
    }
    return nullptr;
}

bool IZVTreeNode::isMergedElsewhere()
{
    // When both places of a moved element are included, exactly one must yield, or the element
    // would be written twice. The tests run in order of weight and give opposite answers for the
    // two places.
    if (!m_included || isPairNode() || isLinkNode()) return false;
    IZVTreeNode* other = getOtherPlace();
    if (!other || !other->m_included) return false;
    // A stub (a unit not read) yields to the read unit.
    auto isStub = [](const IZVTreeNode* node) {
        auto* unit = qlCast<IUnit>(node->getNodeElement());
        return unit && unit->isStub();
    };
    if (isStub(this) != isStub(other)) return isStub(this);
    // A decision made by hand outranks an automatic one, so the automatic place yields. If both
    // were decided the same way, the right place yields to the left.
    if (m_decidedAutomatically != other->m_decidedAutomatically) return m_decidedAutomatically;
    return getSide() != 0;
}

IZVTreeNode* IZVTreeNode::getNodeInMerge()
{
    // An excluded element may still reach the merge through its other place. Null means it is in
    // the merge at neither.
    if (!isIncluded()) {
        IZVTreeNode* other = getOtherPlace();
        return other && other->isIncluded() ? other : nullptr;
    }
    // A one-sided place (or one-sided owner) that yields: the same element below the other place.
    for (IZVTreeNode* place = this; place && !place->isPairNode(); place = place->m_parent) {
        // The nearest one-sided owner that yields settles the question, since its content is
        // written at the other place. If this element has no included node there, it is not in the
        // merge at all. A pair ends the climb because it has a single place.
        if (place->isLinkNode() || !place->isMergedElsewhere()) continue;
        if (place == this) return getOtherPlace();
        IZVTreeNode* same = getOtherPlace();
        return same && same->isIncluded() ? same : nullptr;
    }
    return this;
}

bool IZVTreeNode::failsTypeInclusion()
{
    // For a link, the classifier to check is the one it points to. The target node's element is
    // used when the link itself cannot supply the object.
    auto* link = isLinkNode() ? static_cast<IZVLinkNode*>(this) : nullptr;
    IZVTreeNode* targetNode = link ? link->getTargetNode() : nullptr;
    IDObject* element = getNodeElement();
    if (link) {
        element = link->getTarget().getObject();
        if (!element && targetNode) element = targetNode->getNodeElement();
    }
    if (!qlCast<IClassifier>(element)) return false;
    // A place that yields is checked at the element's other place.
    if (!m_parent || !m_parent->isIncluded() || m_parent->getNodeInMerge() != m_parent) return false;
    // A reference stands for its target: an excluded target is not in the merge either.
    const bool targetExcluded = targetNode && !targetNode->getNodeInMerge();
    // An included node is normally fine; it can fail only as a link whose target is in the merge
    // at no place.
    if (isIncluded() && !targetExcluded) return false;

    IDObject* owner = m_parent->getNodeElement();
    auto* operation = qlCast<IOperation>(owner);
    auto* variable = qlCast<IVariable>(owner);
    if (!operation && !variable) return false;
    auto typeOf = [](IDObject* e) -> IDObject* {
        if (auto* op = qlCast<IOperation>(e)) return op->getReturnType();
        if (auto* var = qlCast<IVariable>(e)) return var->getType();
        return nullptr;
    };
    bool fails = false;
    if (!m_parent->isPairNode()) {
        // An element moved on one side keeps, at its other place, the reference it has here: the
        // decisions did not change it, as for a pair that agrees (which has no link node).
        IZVTreeNode* otherPlace = link ? m_parent->getOtherPlace() : nullptr;
        IDObject* otherOwner = otherPlace ? otherPlace->getNodeElement() : nullptr;
        const std::vector<IHandle>* kept = otherOwner ? otherOwner->findRefs(link->getReferenceName()) : nullptr;
        const bool unchanged = kept && std::any_of(kept->begin(), kept->end(), [&](const IHandle& h) {
                                   return h.getId() == element->getID();
                               });
        // A one-sided owner has one type, so losing that classifier leaves it without its type,
        // unless the owner's other place holds the same reference.
        fails = !unchanged && sameId(typeOf(owner), element);
    } else {
        IDObject* left = m_parent->getLeftElement();
        IDObject* right = m_parent->getRightElement();
        const bool bothOperations = qlCast<IOperation>(left) && qlCast<IOperation>(right);
        const bool bothVariables = qlCast<IVariable>(left) && qlCast<IVariable>(right);
        if (bothOperations || bothVariables) {
            // The reference is taken but its target is left out, so it fails if either side uses
            // the target as its type.
            if (isIncluded() && targetExcluded && (sameId(typeOf(left), element) || sameId(typeOf(right), element))) {
                fails = true;
            } else {
                // The side whose type the classifier is: the sides' types share an id when a
                // type moved on one side, so the element itself tells them apart first.
                IDObject* leftType = typeOf(left);
                IDObject* rightType = typeOf(right);
                IDObject* other = nullptr;
                if (leftType == element)
                    other = rightType;
                else if (rightType == element)
                    other = leftType;
                else if (sameId(leftType, element))
                    other = rightType;
                else if (sameId(rightType, element))
                    other = leftType;
                CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
                IZVTreeNode* otherNode = other && manager ? manager->findNode(other) : nullptr;
                // Here the classifier itself is dropped, which is fine as long as the opposite
                // side's type can stand in. With left type A and right type B, and A excluded, the
                // check fails only if B has a node and that node is not in the merge. No opposite
                // type means no failure.
                fails = otherNode && !otherNode->getNodeInMerge();
            }
        }
    }
    if (!fails) return false;
    const std::string text = ZVStringTable::format(operation ? kReturnTypeNotIncluded : kTypeNotIncluded,
                                                   {owner->getUsrClassName(), nameOf(owner)});
    // The check itself shows the message. findInconsistency stops at the first failing node, so
    // one search shows at most one.
    notifyUserAndAsk(text, QlMB::IconError);
    return true;
}

IZVTreeNode* IZVTreeNode::findInconsistency()
{
    // The node is tested before its children and links, so the outermost problem on a branch is
    // the one returned.
    if (failsTypeInclusion()) return this;
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next())
        if (IZVTreeNode* found = node->findInconsistency()) return found;
    return nullptr;
}

// ---- writing merged elements

bool IZVTreeNode::mergesOnAnyThread() const { return false; }

bool IZVTreeNode::putsReferencesByMergedElement()
{
    // When the setting is on, putReferenceHandles creates each link's merged element and takes its
    // handle; otherwise it asks the link for its merged target handle.
    return readOnce(settingCache().mergeLinkByHandle, kDisableMergingLinkByHandle);
}

// Decides who builds this node's merged element. During a parallel merge the claim goes through
// ZVBuildClaims; otherwise the node is free as long as it has not been applied. The initialiser of
// m_mine reads m_shared, so m_shared must stay declared before it.
IZVTreeNode::MergeClaim::MergeClaim(IZVTreeNode& node)
    : m_node(node), m_shared(ZVParallelMerge::running()),
      m_mine(m_shared ? ZVBuildClaims::claim(node.m_mergeState, node.m_merger) : !node.m_applied)
{
}

IZVTreeNode::MergeClaim::~MergeClaim()
{
    // Only the holder of a shared claim reports completion; one that lost the claim must not end
    // another's build.
    if (m_shared && m_mine) ZVBuildClaims::finished(m_node.m_mergeState, m_node.m_merger);
}

void IZVTreeNode::createChildrenMergedElements()
{
    for (const auto& child : m_children) child->createMergedElement();
}

void IZVTreeNode::putReferenceHandles(PackedObject& packed)
{
    PackedObject::Handles& handles = packed.getNamesAndValuesHandles();
    handles.clearReferences();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const bool byMergedElement = putsReferencesByMergedElement();
    // In these two modes an empty superclass or stereotype list is written out explicitly. In
    // other modes an empty list is left out.
    const bool keepEmpty =
        manager && (manager->isMode(ZVManagerMode::RoundTrip) || manager->isMode(ZVManagerMode::MergeElementsAPI));
    const bool takesRight = isPairNode() && m_decision == enumZVMergeSide::TakeRight;
    // Rows are not computed here: an order row is added when the links are built.
    const CZVShownValues* shown = m_modifications.shown();
    for (const auto& entry : m_links.entries()) {
        std::vector<IHandle> list;
        // A list that takes the right's values follows the right's order; where the sides order
        // the values they share differently, the order row's shown side decides.
        bool right = takesRight || takesRightValuesOnly(entry);
        // Without rows, shown values or an order row the index is -1 and the choice made above
        // stands. Otherwise the right's order is used only if the shown text equals the right's
        // and not the left's, so equal texts keep the left's order.
        if (const int row = m_rows && shown ? findAttributeIndex(ZVReferenceOrder::rowName(entry.name)) : -1;
            row >= 0 && std::size_t(row) < shown->size()) {
            const std::string_view value = shown->at(std::size_t(row));
            right = value == m_rows->right(std::size_t(row)) && value != m_rows->left(std::size_t(row));
        }
        const IDObject* rightOrder = right ? getRightElement() : nullptr;
        for (IZVLinkNode* link : linksInWrittenOrder(entry, rightOrder)) {
            if (ZVParallelMerge::defers(*link)) continue;   // put again once the walk has run
            IHandle handle;
            if (byMergedElement) {
                if (IDObject* merged = link->createMergedElement()) handle = merged->getHandle();
            } else {
                handle = link->getMergedTargetHandle();
            }
            if (!handle.isEmpty()) list.push_back(std::move(handle));
        }
        const std::string& name = entry.name;
        if (list.empty() && !(keepEmpty && (name == ZVStr::SuperClass || name == IPN::Stereotype))) continue;
        handles.set(name, std::move(list));
    }
}

void IZVTreeNode::putReferencesAgain()
{
    if (!m_mergedElement) return;
    PackedObject packed(m_mergedElement, PackMode::None);
    putReferenceHandles(packed);
    // putReferenceHandles leaves out names that end up with no handles, so putting its result
    // alone could not empty such a reference. Each known name is cleared first for that reason.
    for (const auto& entry : m_links.entries()) m_mergedElement->setRefs(attrKey(entry.name), {});
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    m_mergedElement->PutHandlesNamesAndValues(packed, manager ? manager->getMode() : 0);
}

void IZVTreeNode::putConfigurationHandles(PackedObject& packed, const std::string& name)
{
    for (const auto& child : m_children) {
        // An excluded configuration must not be named as the active one. The child's merged
        // element is only fetched here and not created, so it has to exist already.
        if (!child->isIncluded()) continue;
        auto* config = qlCast<ICodeGenConfigInfo>(child->getMergedElement());
        if (config && child->getName() == name)
            packed.getNamesAndValuesHandles().set(ZVStr::ConfigActive, {config->getHandle()});
    }
}

void IZVTreeNode::updateMergedElement(bool all, bool handles, bool attributes, bool aggregates, bool putHandles,
                                      bool putAttributes, bool putAggregates)
{
    // Merged references create their targets' merged elements first: deep in big models.
    if (qlStackRunningLow()) {
        // The same call is repeated with the same arguments on a new stack, and this frame then
        // does nothing more.
        qlRunOnFreshStack([&] {
            updateMergedElement(all, handles, attributes, aggregates, putHandles, putAttributes, putAggregates);
        });
        return;
    }
    // Putting the references can make the merged elements of their targets, and those can refer
    // back to this element (two classes typed by each other): a handle taken to it then must
    // already name the id the attributes give it below.
    if (m_mergedElement && (all || (attributes && putAttributes))) takeMergedId();
    // The first group of flags selects what is gathered and the put flags select what is written.
    // With all set, the three parts are gathered and unpacked in one go, and the put flags are not
    // looked at.
    PackedObject packed(m_mergedElement, PackMode::None);
    if (all || handles)
        putReferenceHandles(packed);
    else
        packed.getNamesAndValuesHandles().clear();
    if (all || attributes)
        putAttributeValues(packed);
    else
        packed.getNamesAndValuesAtt().clear();
    if (all || aggregates)
        collectMergedElements(packed);
    else
        packed.getAggrs().clear();
    // Checked only after gathering, because putting references can create other merged elements
    // even when this node has none to write to.
    if (!m_mergedElement) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const std::uint32_t mode = manager ? manager->getMode() : 0;
    if (all) {
        if (manager)
            manager->unpackElement(m_mergedElement, packed);
        else
            m_mergedElement->unpack(packed, 1, int(mode));
        return;
    }
    if (putHandles) m_mergedElement->PutHandlesNamesAndValues(packed, mode);
    if (putAttributes) m_mergedElement->PutAttributeNamesAndValues(packed, mode);
    if (putAggregates) m_mergedElement->PutAggrValues(packed, mode);
}

void IZVTreeNode::takeMergedId()
{
    // The id row as putAttributeValues puts it.
    m_modifications.ensureComputed();
    const CZVShownValues* shown = m_modifications.shown();
    if (!m_rows || !shown) return;
    const AttrKey id = PackedObject::idKey();
    // The two lists may differ in length, so the loop stays within both. It ends at the first id
    // row; if that row is excluded from the merge, the merged element keeps the id it has.
    for (std::size_t i = 0; i < m_rows->size() && i < shown->size(); ++i) {
        if (m_rows->key(i) != id) continue;
        if (!isAttributeExcludedFromMerge(m_rows->name(i))) m_mergedElement->takeIdText(shown->at(i));
        return;
    }
}

void IZVTreeNode::updateMergedElementAll(bool all, bool handles, bool attributes, bool aggregates)
{
    updateMergedElement(all, handles, attributes, aggregates, handles, attributes, aggregates);
}

IDObject* IZVTreeNode::copyElementToProject(IDObject* element, IProject* source)
{
    if (!element) return nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IProject* target = manager ? manager->getMergeProject() : nullptr;
    IDObject* copy = nullptr;
    {
        // The guard covers only the copy and ends with this block, so it is gone before the
        // failure below is thrown.
        CZVProjectSwitchGuard guard(source);
        copy = IDObjectCopier::copyToProject(element, target);
    }
    // A failed copy raises an error, while a null element just returns null. applyMergeOfElement
    // catches the error and gives up the merge.
    if (!copy) throw ZVMergeError(ZVStringTable::format(kCannotCopy, {element->getUsrClassName(), nameOf(element)}));
    // A copied message starts with an empty sequence instead of the one it had in its source.
    if (qlCast<IMessage>(copy)) copy->setAttr(ZVStr::Sequence, std::string());
    return copy;
}

IDObject* IZVTreeNode::copyElementInOwnProject(IDObject* element)
{
    return element ? copyElementToProject(element, element->GetMyProject()) : nullptr;
}

// ---- applying

IDObject* IZVTreeNode::getTemporaryOwner(IDObject* merged, IProject* mergeProject)
{
    if (!mergeProject) return nullptr;
    ISubsystem* package = mergeProject->getDefaultSubsystem();
    // A statechart can pass the IClass cast too, so it is ruled out here and handled with the
    // elements that go into the default composite. Where the preferred owner is missing, the
    // choice falls back from composite to package to the project itself.
    const bool plainClass = qlCast<IClass>(merged) && !qlCast<IStateChart>(merged);
    if (plainClass || qlCast<IPart>(merged) || qlCast<IMatrixInstance>(merged) ||
        qlCast<IMatrixLayout>(merged) || qlCast<ITableInstance>(merged) ||
        qlCast<ITableLayout>(merged) || qlCast<IType>(merged))
        return package ? static_cast<IDObject*>(package) : mergeProject;
    if (qlCast<IInterfaceItem>(merged) || qlCast<IStateChart>(merged) ||
        qlCast<IAttribute>(merged) || qlCast<IAssociationEnd>(merged)) {
        IClass* composite = package ? package->getDefaultComposite() : nullptr;
        if (composite) return composite;
        return package ? static_cast<IDObject*>(package) : mergeProject;
    }
    return mergeProject;
}

IDObject* IZVTreeNode::applyMergeOfElement()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    // The order matters: ids are fixed before decisions are applied, and made unique before
    // elements are created, because references bind by id. In each step the parallel version is
    // tried only for the root; when it returns false, the sequential one runs.
    if (!readOnce(settingCache().dontFixIds, kDontFixDoubleNodesIds))
        if (this != manager->getRoot() || !ZVParallelMerge::fixElementIds(*this, *manager)) fixElementIds();
    manager->prepareMergeProject();
    // The result is dropped on purpose, so that values lost in an earlier run do not appear in the
    // report at the end of this one.
    IZVLinkNode::takeLostValues();
    if (this != manager->getRoot() || !ZVParallelMerge::applyRecursive(*this, *manager)) applyRecursive();
    {
        IdMap ids;
        ids.reserve(17);
        if (this != manager->getRoot() || !ZVParallelMerge::makeUniqueIds(*this, *manager, ids)) makeUniqueIds(ids);
    }
    IProject* mergeProject = manager->getMergeProject();
    IDObject* merged = nullptr;
    try {
        CZVProjectSwitchGuard guard(mergeProject);
        if (mergeProject) mergeProject->setUnsafeState();
        const bool whole = this == manager->getRoot();
        // For the whole tree, subtrees are built ahead in parallel, and createMergedElement then
        // completes the tree from the root. The parallel phase is finished before references are
        // fixed.
        if (whole) ZVParallelMerge::createSubtrees(*this, *manager);
        merged = createMergedElement();
        if (whole) ZVParallelMerge::finish(true);
        if (mergeProject) mergeProject->setSafeState();
        manager->fixReferencesAfterLoad();
        if (merged) {
            CreateURScope unresolved;
            // References bind by id, so a unit only needs a place in the merge project meanwhile.
            auto* unit = qlCast<IUnit>(merged);
            if (unit && merged != mergeProject) {
                IDObject* owner = merged->getOwner();
                // The position is noted before the move, so that the unit returns to the same
                // place among its owner's aggregates.
                const std::size_t position = owner ? owner->indexOfAggregate(merged) : std::size_t(-1);
                IDObject* temporary = getTemporaryOwner(merged, mergeProject);
                if (temporary && temporary != owner && merged->moveTo(temporary)) {
                    if (owner)
                        merged->moveTo(owner, position);
                    else
                        IDObject::keepUnowned(merged->detach());
                }
            }
        }
        if (merged) rebindTriggers(merged);
    } catch (const ZVMergeError& error) {
        // A merge error ends the parallel phase as failed, shows its text, discards the lost
        // values and resets the manager; the caller gets null. Other exception types are not
        // caught here.
        ZVParallelMerge::finish(false);
        notifyUserAndAsk(error.what(), QlMB::IconError);
        IZVLinkNode::takeLostValues();
        manager->reset();
        return nullptr;
    }
    IZVLinkNode::reportLostValues();
    manager->reset();
    return merged;
}

void IZVTreeNode::bindToUnresolvedReception(IDObject* trigger, IDObject* label, const std::string& name)
{
    // A reception of that name beside this node's unit, which nothing holds yet.
    auto* unit = qlCast<IUnit>(getNodeElement());
    IDObject* owner = unit ? unit->getOwner() : nullptr;
    if (!owner) return;
    const IHandle ownerHandle = owner->getHandle();
    std::string path = ownerHandle.getOwnerPath();
    // For an owner that is not a class, its name is added to the path: owner path "A" and name "P"
    // give "A::P", and an empty path gives just "P". A class owner leaves the path unchanged.
    if (!qlCast<IClass>(owner)) {
        const std::string& ownerName = ownerHandle.getNameString();
        path = path.empty() ? ownerName : path + "::" + ownerName;
    }
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The id is newly generated and belongs to no existing element, so the reference has only its
    // metaclass, name and path to describe its target.
    IHandle reception(QlId::newUUID(), MetaClass::find(kReception), name, manager ? manager->getMergeProject() : nullptr,
                      {}, path);
    trigger->setRefs(kItsInterfaceItem, {reception});
    label->setRef(kItsTrigger, trigger);
}

void IZVTreeNode::rebindTriggers(IDObject* merged)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    // The triggers are listed before the loop because it adds receptions and copied elements to
    // the merged tree while it runs.
    const std::vector<IDObject*> triggers = ZVParallelMerge::listTriggers(*merged, *manager);
    for (IDObject* trigger : triggers) {
        const std::string name = nameOf(trigger);
        auto* label = qlCast<ILabel>(trigger->getOwner());
        // Only a named trigger owned by a label and without a resolved interface item needs work;
        // existing bindings stay as they are.
        if (name.empty() || !label || trigger->getRefObject(kItsInterfaceItem)) continue;
        // The label's class: the nearest class around it in the merged element (which may
        // itself be waiting to be placed).
        IClass* cls = label->getOwnerByTypeRecursive<IClass>();
        if (!cls) {
            bindToUnresolvedReception(trigger, label, name);
            continue;
        }
        IDObject* item = findTriggerTarget(cls, name);
        if (!item && manager) {
            // The compared class of the merged one: the same id on a compared side.
            IDObject* compared = nullptr;
            // The left project is asked first, and the right only when the left does not know the
            // id.
            if (IProject* left = manager->getLeftProject()) compared = left->findById(cls->getID());
            if (!compared)
                if (IProject* right = manager->getRightProject()) compared = right->findById(cls->getID());
            IZVTreeNode* node = compared ? manager->findNode(compared) : nullptr;
            if (node && qlCast<IClass>(node->getNodeElement())) {
                const bool rightOnly = !node->isPairNode() && node->getSide() == 1;
                IDObject* found = nullptr;
                if (rightOnly) {
                    found = findTriggerTarget(qlCast<IClass>(node->getRightElement()), name);
                } else {
                    found = findTriggerTarget(qlCast<IClass>(node->getLeftElement()), name);
                    if (!found && node->isPairNode()) {
                        auto* right = qlCast<IClass>(node->getRightElement());
                        if (!right) continue;
                        found = findTriggerTarget(right, name);
                    }
                }
                // The match belongs to a compared side, so it is copied under its owner's merged
                // element. If the owner has no node in the tree, the found element itself is used.
                // If the owner has a node but no merged element, item stays null and a new
                // reception is made below.
                if (found && found->getOwner()) {
                    IZVTreeNode* ownerNode = manager->findNode(found->getOwner());
                    IDObject* mergedOwner = ownerNode ? ownerNode->createMergedElement() : nullptr;
                    if (mergedOwner) {
                        IDObject* copy = copyElementToProject(found, found->GetMyProject());
                        copy->moveTo(mergedOwner);
                        item = copy;
                    } else if (!ownerNode) {
                        item = found;
                    }
                }
            }
        }
        // Last resort: an empty reception with the trigger's name is created in the label's class,
        // so that the trigger has something to bind to.
        if (!item) {
            auto* reception =
                static_cast<INObject*>(IObjectBrokerFacade::qlxString2Object(kReception, 0xFFFFFFFFu, nullptr));
            if (!reception) continue;
            reception->setName(name);
            reception->moveTo(cls);
            item = reception;
        }
        // Both links are needed: the trigger points to its operation or reception, and the label
        // points back to the trigger.
        trigger->setRef(kItsInterfaceItem, item);
        label->setRef(kItsTrigger, trigger);
    }
}
