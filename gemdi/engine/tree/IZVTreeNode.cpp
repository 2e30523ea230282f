/*
 * Gives tree nodes their common behaviour: they own child and link nodes, build them once on
 * demand, and answer for status, decisions and open differences. Building creates links at once or
 * stores their handle lists for a later phase. Statuses flow upwards from attribute records,
 * children and links and are cached, while decisions flow down through initDecision and inclusion
 * marks climb through the parents. For the merge, mergeAggregates fixes the order of the children
 * before collectMergedElements creates them, and putAttributeValues writes the shown values.
 * Threads may share build states and pending sets, so the former are atomic and a mutex guards
 * parallel marking.
 */
#include "gemdi/engine/tree/IZVTreeNode.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "gemdi/engine/merge/CZVMergedIds.h"
#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/compare/ZVReferenceOrder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"
#include "gemdi/engine/matching/ZVChildMatching.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlStack.h"
#include "platform/util/QlStrings.h"

// What a phased build left for a node's later phases: its reference lists (copied, the packs
// they come from are gone by then) and whether its children's equality was asked for.
struct IZVTreeNode::DeferredBuild {
    struct Links {
        std::string name;
        // An empty optional is a list that was not given, which differs from a list with no
        // handles; the matching later sees the first as a null pointer.
        std::optional<std::vector<IHandle>> left, right, base;
    };
    std::vector<Links> links;
    bool mark = false;
    bool linksBuilt = false;
    bool marked = false;
};

namespace {
std::optional<std::vector<IHandle>> copyOf(const std::vector<IHandle>* list)
{
    return list ? std::optional<std::vector<IHandle>>(*list) : std::nullopt;
}
const std::vector<IHandle>* pointerTo(const std::optional<std::vector<IHandle>>& list)
{
    return list ? &*list : nullptr;
}

std::atomic<std::uint64_t> g_childrenBuilds{0};
// Pending sets of nodes that sibling subtrees on several threads mark (recursive: a resolution
// question may come back to a node while its marks are made).
std::recursive_mutex g_pendingMutex;

std::unique_lock<std::recursive_mutex> pendingLock()
{
    std::unique_lock<std::recursive_mutex> lock(g_pendingMutex, std::defer_lock);
    // Without sharing, the returned lock holds nothing and the mutex is not touched. The caller
    // has to keep the returned object for as long as it uses the set.
    if (ZVBuildClaims::sharing()) lock.lock();
    return lock;
}

constexpr std::string_view kName = ZVStr::Name;
constexpr std::string_view kId = ZVStr::Id;
} // namespace

IZVTreeNode::IZVTreeNode(IZVTreeNode* parent, const IZVCmpObject& base) : m_base(base), m_parent(parent)
{
    m_modifications.setOwner(this);
}

IZVTreeNode::~IZVTreeNode()
{
    // Clearing here destroys the children and then the links while this node's own members still
    // exist; left to themselves, members would go in reverse order of declaration.
    m_children.clear();
    m_links.clear();
}

std::uint64_t IZVTreeNode::childrenBuildCount() { return g_childrenBuilds; }

bool IZVTreeNode::beginChildrenBuild()
{
    // The exchange lets exactly one caller through, so a build that is entered again by another
    // route adds no second set of children.
    if (m_childrenBuilt.exchange(true)) return false;
    ++g_childrenBuilds;
    return true;
}

void IZVTreeNode::buildChildren()
{
    // State 0 is untouched, 1 is under way and 2 is done. The acquire here pairs with the release
    // below, so a thread that reads 2 also sees the finished children.
    if (m_buildState.load(std::memory_order_acquire) == 2) return;
    if (!ZVBuildClaims::active()) {
        // State 1 is met when a build asks for its own node again; the call returns with the
        // children made so far instead of recursing.
        if (m_buildState.load(std::memory_order_relaxed) != 0) return;
        m_buildState.store(1, std::memory_order_relaxed);
        doBuildChildren();
        m_buildState.store(2, std::memory_order_release);
        return;
    }
    if (!ZVBuildClaims::claim(m_buildState, m_builder)) return;
    // A build that throws still ends: the threads waiting for it go on, the error goes up.
    struct Finish {
        IZVTreeNode& node;
        ~Finish() { ZVBuildClaims::finished(node.m_buildState, node.m_builder); }
    } finish{*this};
    doBuildChildren();
}

void IZVTreeNode::combineAttributeRecords(SZVModification& status)
{
    m_modifications.ensureComputed();
    if (const auto* records = m_modifications.records())
        for (const auto& record : *records) {
            if (!isMergeStatusOpen(status)) break;
            status.combine(record.second);
        }
}

void IZVTreeNode::clearStatusCaches()
{
    for (StatusCache& c : m_statusCache) c = StatusCache{};
}

// ---- structure

void IZVTreeNode::addChild(std::unique_ptr<IZVTreeNode> child)
{
    if (child) m_children.push_back(std::move(child));
}

IZVTreeNode* IZVTreeNode::attachToParent(std::unique_ptr<IZVTreeNode> child, IZVTreeNode& parent)
{
    // The raw pointer is taken before ownership moves to the parent and stays valid as long as the
    // parent keeps the child. A null child is passed over and gives null.
    IZVTreeNode* raw = child.get();
    if (!raw) return nullptr;
    raw->m_parent = &parent;
    parent.addChild(std::move(child));
    return raw;
}

IZVTreeNode* IZVTreeNode::getProjectNode() const
{
    // The search begins at the parent, so a project node asked for its project gets an outer one
    // or null.
    for (IZVTreeNode* n = m_parent; n; n = n->m_parent)
        if (n->isPairNode() && qlCast<IProject>(n->getLeftElement())) return n;
    return nullptr;
}

IDObject* IZVTreeNode::getNodeElement() const
{
    if (isLinkNode()) return nullptr;
    IZVCmpObject element;
    getElement(element);
    return element.getObject();
}

bool IZVTreeNode::isInStubUnit() const
{
    auto* unit = qlCast<IUnit>(getNodeElement());
    return unit && unit->isStub();
}

// ---- attribute rows

const CZVAttrRows* IZVTreeNode::getAttributeRows()
{
    m_modifications.ensureComputed();
    return m_rows.get();
}

CZVAttrModifications& IZVTreeNode::getModifications()
{
    m_modifications.ensureComputed();
    return m_modifications;
}

void IZVTreeNode::getModification(SZVModification& out, std::int64_t index)
{
    m_modifications.ensureComputed();
    out = m_modifications.getModification(index);
}

void IZVTreeNode::setModification(std::int64_t index, const SZVModification& status)
{
    // Writes without calling ensureComputed, unlike the readers above: computeAttributeDifferences
    // stores its results through here while the computing is still going on.
    m_modifications.setModification(index, status);
}

int IZVTreeNode::findAttributeIndex(std::string_view name) const
{
    return m_rows ? m_rows->find(name) : -1;
}

bool IZVTreeNode::isAttributeNameAt(std::int64_t index, std::string_view name) const
{
    if (!m_rows || index < 0 || std::size_t(index) >= m_rows->size()) return false;
    return qlEqualsNoCase(m_rows->name(std::size_t(index)), name);
}

void IZVTreeNode::getAttributeDisplayValue(std::string& out, std::string_view name)
{
    m_modifications.ensureComputed();
    out.clear();
    const CZVShownValues* shown = m_modifications.shown();
    const int index = findAttributeIndex(name);
    // The shown values may be fewer than the rows, hence the second bound. The name alone has a
    // fallback: if its row is missing or empty, getName supplies the text.
    if (shown && index >= 0 && std::size_t(index) < shown->size()) out = shown->at(std::size_t(index));
    if (name == kName && out.empty()) out = getName();
}

std::string IZVTreeNode::getMergedName()
{
    m_modifications.ensureComputed();
    const CZVShownValues* shown = m_modifications.shown();
    const int index = findAttributeIndex(kName);
    // A row shows nothing until it is decided: then the taken side's name counts.
    if (shown && index >= 0 && std::size_t(index) < shown->size() && !shown->at(std::size_t(index)).empty())
        return std::string(shown->at(std::size_t(index)));
    // The base isLeftTaken is also true for an undecided node, so the left name is preferred then;
    // an element found on one side alone gives its name whatever was decided.
    const IDObject* taken = isLeftTaken() ? getLeftElement() : getRightElement();
    if (!taken) taken = getLeftElement() ? getLeftElement() : getRightElement();
    const auto* named = qlCast<INObject>(taken);
    return named ? named->name() : std::string();
}

void IZVTreeNode::setAttributeDisplayValue(std::string_view name, const std::string& value)
{
    m_modifications.ensureComputed();
    CZVShownValues* shown = m_modifications.shown();
    const int index = findAttributeIndex(name);
    if (shown && index >= 0 && std::size_t(index) < shown->size()) shown->set(std::size_t(index), value);
}

std::string IZVTreeNode::getElementName(const IDObject* element)
{
    if (!element) return {};
    std::string out;
    if (auto* named = qlCast<INObject>(element)) out = named->name();
    // A nameless element shows its class in brackets, so an unnamed element of class "Dependency"
    // becomes "(Dependency)"; the suffix for UR elements and stub units comes after that.
    if (out.empty()) {
        std::string cls = element->getUsrClassName();
        if (cls.empty()) cls = std::string(element->metaClass().name);
        out = "(" + cls + ")";
    }
    auto* unit = qlCast<IUnit>(element);
    if (element->isUR() || (unit && unit->isStub())) out += ZVStr::UnresolvedSuffix;
    return out;
}

bool IZVTreeNode::isDescriptionAttribute(std::string_view name) { return qlEqualsNoCase(name, ZVStr::Description); }

namespace {
constexpr std::string_view kSaveStamps[] = {"modifiedTimeWeak", "modifiedTimeStrong", "modifiedTimeCodeUpdate",
                                            "strongChangedAfterLastPack"};
} // namespace

bool IZVTreeNode::isSaveStampAttribute(std::string_view name)
{
    return std::find(std::begin(kSaveStamps), std::end(kSaveStamps), name) != std::end(kSaveStamps);
}

bool IZVTreeNode::isSaveStampKey(std::uint32_t key)
{
    // The keys are computed on the first call, and the language guarantees that this happens once
    // even with several threads.
    static const auto keys = [] {
        std::array<AttrKey, std::size(kSaveStamps)> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = attrKey(kSaveStamps[i]);
        return out;
    }();
    // Every row asks, for the same few keys: the last answer per slot is kept.
    struct SaveStampTag;
    return ZVLastAnswers<AttrKey, bool, 64, SaveStampTag>::get(
        key, [key] { return std::find(keys.begin(), keys.end(), key) != keys.end(); });
}

bool IZVTreeNode::compareAttributeValues(bool richText, std::string_view a, std::string_view b)
{
    return richText ? IZVTNDouble::compareRichTextValues(a, b) : a == b;
}

bool IZVTreeNode::compareAttributeValuesByName(std::string_view name, std::string_view a, std::string_view b)
{
    return compareAttributeValues(isDescriptionAttribute(name), a, b);
}

// ---- base behaviour of the virtual operations

bool IZVTreeNode::isAttributeMergeable(const std::string& name)
{
    return canMergeAttributes() && !isAttributeExcludedFromMerge(name);
}

bool IZVTreeNode::isAutoMergeable(bool ignoreGraphics)
{
    FlagCache& cache = m_autoMergeableCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    // The node's own status comes first and then the children recursively; one child that is not
    // mergeable settles it. Links are not visited by this loop.
    bool answer = isMergeStatusOpen(getStatus(ignoreGraphics));
    if (answer) {
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next())
            if (!child->isAutoMergeable(ignoreGraphics)) {
                answer = false;
                break;
            }
    }
    cache.value = answer;
    cache.computed = true;
    return answer;
}

bool IZVTreeNode::canTakeDecision(enumZVMergeSide, bool) { return true; }

bool IZVTreeNode::areAllChildrenDecidedAs(enumZVMergeSide decision)
{
    IZVChildrenIterator it(this, IZVChildrenIterator::LinksOnly);
    // Just the links that are resolved and are not pair nodes can object; with none of those the
    // answer is true.
    for (IZVTreeNode* link = it.first(); link; link = it.next())
        if (link->isResolvedRecursive() && !link->isPairNode() && link->getEffectiveDecision() != decision)
            return false;
    return true;
}

void IZVTreeNode::resetApplied()
{
    m_applied = false;
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) node->resetApplied();
}

void IZVTreeNode::decideAndApply(enumZVMergeSide decision)
{
    setDecision(decision, false);
    createMergedElement();
}

void IZVTreeNode::initDecision(bool automatic, bool ignoreGraphics)
{
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next())
        ZVDecisionsAhead::initDecision(*node, automatic, ignoreGraphics);
    // The descendants have been decided by now, so their isResolved answers tell which pending
    // entries can go. erase returns the next position, so the loop must not advance again after
    // it.
    if (!m_pendingChildren) return;
    for (auto p = m_pendingChildren->begin(); p != m_pendingChildren->end();) {
        if ((*p)->isResolved())
            p = m_pendingChildren->erase(p);
        else
            ++p;
    }
}

SZVModification IZVTreeNode::refreshStatus(bool ignoreGraphics)
{
    m_modifications.ensureComputed();
    return getStatus(ignoreGraphics);
}

IDObject* IZVTreeNode::getMergedElement() { return m_applied ? m_mergedElement : nullptr; }

SZVModification IZVTreeNode::getStatus(bool ignoreGraphics)
{
    StatusCache& cache = m_statusCache[ignoreGraphics ? 1 : 0];
    if (!cache.computed) {
        // This level knows two answers, unmodified or in conflict; derived classes such as
        // IZVTNSingle distinguish more.
        cache.value = isEqual(ignoreGraphics) ? SZVModification() : SZVModification(enumZVDiffKind::Conflict);
        cache.computed = true;
    }
    return cache.value;
}

bool IZVTreeNode::isAttributeExcludedFromMerge(const std::string&) { return false; }

bool IZVTreeNode::isResolved()
{
    const auto lock = pendingLock();
    return m_resolved && !hasPendingChildren() && !hasPendingAttributes();
}

bool IZVTreeNode::queryFlag18() { return false; }

bool IZVTreeNode::hasMixedDecisions() { return m_hasMixedDecisions || m_attributeDecisions != nullptr; }

bool IZVTreeNode::isResolvedRecursive()
{
    // Unlike isResolved, this does not consult the pending child set: the links are asked
    // directly, and child nodes have no say.
    if (!m_resolved || hasPendingAttributes()) return false;
    IZVChildrenIterator it(this, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* link = it.first(); link; link = it.next())
        if (!link->isResolvedRecursive()) return false;
    return true;
}

bool IZVTreeNode::isLeftTaken() { return m_decision != enumZVMergeSide::TakeRight; }

void IZVTreeNode::markIncluded()
{
    if (ZVDecisionsAhead::notesMarkIncluded(this)) return;
    // The climb stops at a node already included, on the understanding that its ancestors were
    // marked with it.
    if (m_included) return;
    m_included = true;
    if (m_parent) m_parent->markIncluded();
}

void IZVTreeNode::computeAttributeDifferences() {}

void IZVTreeNode::notifyParentChanged()
{
    if (m_parent) m_parent->notifyParentChanged();
}

bool IZVTreeNode::setMergePolicy(IZVAbstractMergePolicy* policy)
{
    m_mergePolicy = policy;
    m_modifications.ensureComputed();
    // Including the node does not depend on the policy: a null one has the same effect.
    // IZVTNSingle replaces this with rules of its own.
    m_included = true;
    return false;
}

bool IZVTreeNode::canMergeAttributes() { return true; }

void IZVTreeNode::prepareMergedElement(PackedObject*) {}

void IZVTreeNode::getAttributeValue(std::string& out) { getAttributeDisplayValue(out, kName); }

bool IZVTreeNode::isRelevant() { return true; }

bool IZVTreeNode::isGraphicItemNode() { return false; }

// The second flag stands for a node kept just to hold an included descendant; IZVTNSingle creates
// a bare element marked as UR for it.
bool IZVTreeNode::isIncluded() { return m_included || m_includedByDescendant; }

bool IZVTreeNode::isInStatechart()
{
    IZVCmpObject element;
    getElement(element);
    IDObject* object = element.getObject();
    return object && object->getOwnerByTypeRecursive<IStateChart>() != nullptr;
}

void IZVTreeNode::fixElementIds() {}

void IZVTreeNode::setIncludedByDescendant(bool flag)
{
    // Clearing affects this node alone, while setting climbs to the root or to the first ancestor
    // that is included in either way.
    if (!flag) {
        m_includedByDescendant = false;
        return;
    }
    if (m_included || m_includedByDescendant) return;
    m_includedByDescendant = true;
    if (m_parent) m_parent->setIncludedByDescendant(true);
}

void IZVTreeNode::setIncluded(bool flag) { m_included = flag; }

bool IZVTreeNode::isTopLevelClass() { return getName() == IPN::TopLevelClass; }

bool IZVTreeNode::isResolvable() { return true; }

void IZVTreeNode::combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly)
{
    // Statuses follow references from element to element: deep in big models.
    if (qlStackRunningLow()) {
        qlRunOnFreshStack([&] { combineChildrenStatus(status, ignoreGraphics, linksOnly); });
        return;
    }
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    // The walk ends early once the status is no longer open. With linksOnly the children are
    // passed over: IZVTNSingle uses that for its own status, while getCombinedStatus covers
    // children and links.
    for (IZVTreeNode* node = it.first(); node && isMergeStatusOpen(status); node = it.next()) {
        const bool isLink = node->isLinkNode();
        if (linksOnly && !isLink) continue;
        status.combineChild(node->getCombinedStatus(ignoreGraphics), isLink);
    }
}

IDObject* IZVTreeNode::copyElementToResult() { return nullptr; }

void IZVTreeNode::collectMergedElements(PackedObject& packed)
{
    packed.getAggrs().clear();
    // Reordering must come before the creation, because the packed aggregates are filled in the
    // order of m_children. Nodes that return null, such as those left out of the merge, add
    // nothing.
    mergeAggregates();
    for (const auto& child : m_children)
        if (IDObject* merged = child->createMergedElement()) packed.getAggrs().push_back(merged);
}

void IZVTreeNode::putAttributeValues(PackedObject& packed)
{
    PackedObject::Attributes& attributes = packed.getNamesAndValuesAtt();
    attributes.clear();
    m_modifications.ensureComputed();
    const CZVShownValues* shown = m_modifications.shown();
    if (!m_rows || !shown) return;
    IDObject* sides[] = {getLeftElement(), getRightElement()};
    // An empty value stands for an attribute that a side does not set; it is written only
    // when a side really holds the empty text, so taking a side keeps that side's attributes.
    auto holdsEmpty = [&](AttrKey key) {
        // An empty shown value whose left element has the attribute set to "" gives true and is
        // written; if neither element has the attribute, findAttr gives null twice and the row is
        // dropped.
        for (IDObject* side : sides)
            if (const std::string* v = side ? side->findAttr(key) : nullptr; v && v->empty()) return true;
        return false;
    };
    for (std::size_t i = 0; i < m_rows->size() && i < shown->size(); ++i) {
        if (isAttributeExcludedFromMerge(m_rows->name(i))) continue;
        const AttrKey key = m_rows->key(i);
        const std::string_view value = shown->at(i);
        if (value.empty() && !holdsEmpty(key)) continue;
        attributes.set(key, std::string(value));
    }
}

bool IZVTreeNode::isSingleValuedReference(const std::string&) { return false; }

void IZVTreeNode::noteReferenceOrder(const std::string&, const ZVReferenceOrder::Texts&) {}

bool IZVTreeNode::entersApplyRecursive() { return true; }

void IZVTreeNode::applyRecursive()
{
    if (!entersApplyRecursive()) return;
    // The target of a link, if there is one to include, is marked together with its ancestors, so
    // that a reference taken into the merge has something to point to.
    if (isLinkNode())
        if (IZVTreeNode* target = static_cast<IZVLinkNode*>(this)->targetToInclude()) target->setIncludedByDescendant(true);
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) node->applyRecursive();
}

bool IZVTreeNode::entersUniqueIds() { return true; }

bool IZVTreeNode::mergedIdShown(std::string& id)
{
    // A place that yields to the element's other place writes nothing: the other keeps the id.
    if (!entersUniqueIds() || !isIncluded() || getNodeInMerge() != this) return false;
    getAttributeDisplayValue(id, kId);
    return true;
}

void IZVTreeNode::keepIdUnique(IdMap& ids, std::string_view id)
{
    // The first node to show an id keeps it. When a second one shows the same id, insert fails,
    // the node gets a fresh UUID and that one is recorded too. Empty ids are left empty.
    if (id.empty() || ids.insert(id)) return;
    const std::string fresh = QlId::newUUID().getQlIdStr();
    setAttributeDisplayValue(kId, fresh);
    ids.insert(fresh);
}

void IZVTreeNode::makeUniqueIds(IdMap& ids)
{
    // The scratch string is shared by the whole walk and overwritten by the nodes below, so the id
    // has to be used before the loop. A node for which mergedIdShown is false ends the walk for
    // its subtree.
    std::string& id = ids.scratch();
    if (!mergedIdShown(id)) return;
    keepIdUnique(ids, id);
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) node->makeUniqueIds(ids);
}

void IZVTreeNode::mergeAggregates()
{
    // The children are rearranged to follow the taken side, with TakeLeft choosing the left
    // element and any other decision the right one. Nothing moves where the manager says that
    // order does not matter.
    IDObject* taken = m_decision == enumZVMergeSide::TakeLeft ? getLeftElement() : getRightElement();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!taken || !manager || !manager->isOrderSignificant(taken)) return;
    // Children by the elements they stand for, sorted by element and then position, so each
    // aggregate finds its children, in order, by one search.
    using Entry = std::pair<const IDObject*, std::size_t>;
    std::vector<Entry> byElement;
    byElement.reserve(m_children.size() * 2);
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // A child with two different elements is entered twice, so either side's list can find it
        // by its own element.
        IDObject* l = m_children[i]->getLeftElement();
        IDObject* r = m_children[i]->getRightElement();
        if (l) byElement.emplace_back(l, i);
        if (r && r != l) byElement.emplace_back(r, i);
    }
    std::sort(byElement.begin(), byElement.end());
    std::vector<bool> moved(m_children.size(), false);
    std::vector<std::size_t> order;
    for (const auto& aggregate : taken->aggregates()) {
        if (!qlCast<INObject>(aggregate.get())) continue;
        const IDObject* element = aggregate.get();
        // Position 0 makes the search land on the first entry of the element. moved keeps a child
        // from being placed twice, and the break lets an aggregate take one child.
        for (auto it = std::lower_bound(byElement.begin(), byElement.end(), Entry(element, 0));
             it != byElement.end() && it->first == element; ++it) {
            const std::size_t i = it->second;
            if (!moved[i] && manager->isDecided(aggregate.get(), m_children[i].get())) {
                moved[i] = true;
                order.push_back(i);
                break;
            }
        }
    }
    if (order.empty()) return;
    // A child the taken side lacks follows its predecessor on the other side: it goes behind
    // the placed child that precedes it there (a run of such children keeps its order).
    constexpr std::size_t front = std::size_t(-1);
    std::vector<std::size_t> anchorOf(m_children.size(), front);
    std::vector<bool> placed = moved;
    std::vector<std::size_t> otherSide;
    IDObject* other = taken == getLeftElement() ? getRightElement() : getLeftElement();
    if (other && other != taken) {
        std::size_t anchor = front;
        // Example with children 0 = A, 1 = C, 2 = X, the taken side listing C, A and the other
        // listing A, X, C: order is 1, 0. In this loop A sets the anchor to 0, X gets anchor 0,
        // and C is placed already. The result is C, A, X.
        for (const auto& aggregate : other->aggregates()) {
            if (!qlCast<INObject>(aggregate.get())) continue;
            const IDObject* element = aggregate.get();
            auto it = std::lower_bound(byElement.begin(), byElement.end(), Entry(element, 0));
            if (it == byElement.end() || it->first != element) continue;
            const std::size_t i = it->second;
            if (!placed[i]) {
                placed[i] = true;
                anchorOf[i] = anchor;
                otherSide.push_back(i);
            }
            // A child without a place on the taken side passes on the anchor it got itself; with
            // nothing placed before it that is front, which puts it into leading.
            anchor = moved[i] ? i : anchorOf[i];
        }
    }
    std::vector<std::vector<std::size_t>> following(m_children.size());
    std::vector<std::size_t> leading;
    for (std::size_t i : otherSide) (anchorOf[i] == front ? leading : following[anchorOf[i]]).push_back(i);
    Children reordered;
    reordered.reserve(m_children.size());
    // Children that neither list places go first. Every child is moved exactly once, as it is
    // either unplaced, or in otherSide, or in order.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!placed[i]) reordered.push_back(std::move(m_children[i]));
    for (std::size_t i : leading) reordered.push_back(std::move(m_children[i]));
    for (std::size_t i : order) {
        reordered.push_back(std::move(m_children[i]));
        for (std::size_t j : following[i]) reordered.push_back(std::move(m_children[j]));
    }
    m_children = std::move(reordered);
}

bool IZVTreeNode::isIncludedByDescendant() { return m_includedByDescendant; }

// ---- decisions

enumZVMergeSide IZVTreeNode::getEffectiveDecision()
{
    const enumZVMergeSide own = toMergeSide(getSide());
    // A node that is left out amounts to a decision for the opposite side: excluded on side 0, it
    // reports the side opposite to toMergeSide(0).
    return isIncluded() ? own : oppositeMergeSide(own);
}

// ---- pending differences

void IZVTreeNode::markDifferingChildrenPending()
{
    // While the build runs in phases the request is just noted; markDeferredChildrenPending
    // repeats the call later.
    if (ZVTreeBuildPhases::deferring()) {
        if (!m_deferred) m_deferred = std::make_unique<DeferredBuild>();
        m_deferred->mark = true;
        return;
    }
    // Equality builds the children's children, and references lead on to further elements.
    if (qlStackRunningLow()) {
        qlRunOnFreshStack([this] { markDifferingChildrenPending(); });
        return;
    }
    // Passing false makes graphics count as a difference. The set is created with its first entry,
    // so a null pointer stands for an empty set.
    for (const auto& child : m_children)
        if (!child->isEqual(false)) {
            if (!m_pendingChildren) m_pendingChildren = std::make_unique<std::unordered_set<IZVTreeNode*>>();
            m_pendingChildren->insert(child.get());
        }
}

void IZVTreeNode::markChildPending(IZVTreeNode* child)
{
    const auto lock = pendingLock();
    markChildPendingUpward(child);
}

void IZVTreeNode::markChildPendingUpward(IZVTreeNode* child)
{
    // A resolved node becomes open again through this child, so its parent has to list it as
    // pending too, and so on upwards.
    if (isResolvedRecursive() && m_parent) m_parent->markChildPendingUpward(this);
    if (!m_pendingChildren) m_pendingChildren = std::make_unique<std::unordered_set<IZVTreeNode*>>();
    m_pendingChildren->insert(child);
}

bool IZVTreeNode::isChildPending(IZVTreeNode* child) const
{
    return m_pendingChildren && m_pendingChildren->count(child) != 0;
}

void IZVTreeNode::removePendingChild(IZVTreeNode* child)
{
    if (m_pendingChildren) m_pendingChildren->erase(child);
}

bool IZVTreeNode::isAttributePending(std::int64_t index) const
{
    return m_pendingAttributes && m_pendingAttributes->count(index) != 0;
}

void IZVTreeNode::addPendingAttribute(std::int64_t index)
{
    if (!m_pendingAttributes) m_pendingAttributes = std::make_unique<std::unordered_set<std::int64_t>>();
    m_pendingAttributes->insert(index);
}

void IZVTreeNode::removePendingAttribute(std::int64_t index)
{
    if (m_pendingAttributes) m_pendingAttributes->erase(index);
}

// ---- status

SZVModification IZVTreeNode::getCombinedStatus(bool ignoreGraphics)
{
    StatusCache& cache = m_combinedStatusCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    SZVModification status = getStatus(ignoreGraphics);
    // The node's own status goes first; children and links are added only while it is still open.
    if (isMergeStatusOpen(status)) combineChildrenStatus(status, ignoreGraphics, false);
    cache.value = status;
    cache.computed = true;
    return status;
}

// ---- link nodes

void IZVTreeNode::buildDeferredLinkNodes()
{
    if (!m_deferred || m_deferred->linksBuilt) return;
    // Set before the loop, so a second call does nothing. The deferring phase must be over:
    // otherwise buildLinkNodes would append to the very list walked here.
    m_deferred->linksBuilt = true;
    for (const DeferredBuild::Links& l : m_deferred->links)
        buildLinkNodes(l.name, pointerTo(l.left), pointerTo(l.right), pointerTo(l.base));
}

void IZVTreeNode::markDeferredChildrenPending()
{
    if (!m_deferred || m_deferred->marked) return;
    m_deferred->marked = true;
    if (m_deferred->mark) markDifferingChildrenPending();
}

// Frees the copied lists; the two calls above then find nothing to do.
void IZVTreeNode::releaseDeferred() { m_deferred.reset(); }

void IZVTreeNode::buildLinkNodes(const std::string& name, const std::vector<IHandle>* left,
                                 const std::vector<IHandle>* right, const std::vector<IHandle>* base)
{
    if (ZVTreeBuildPhases::deferring()) {
        if (!m_deferred) m_deferred = std::make_unique<DeferredBuild>();
        m_deferred->links.push_back({name, copyOf(left), copyOf(right), copyOf(base)});
        return;
    }
    if (qlStackRunningLow()) {
        qlRunOnFreshStack([&] { buildLinkNodes(name, left, right, base); });
        return;
    }
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    ZVChildMatching::ReferenceInput input;
    std::vector<IHandle> leftResolved;
    std::vector<IHandle> rightResolved;
    // A context specification is reduced to one list: the right one if given, otherwise the left,
    // in both cases without the base. With one list null, the order check at the end is skipped as
    // well.
    if (qlCast<IContextSpecification>(getNodeElement())) {
        input.leftResolved = &leftResolved;
        input.rightResolved = &rightResolved;
        if (right) {
            left = nullptr;
            base = nullptr;
        } else if (left) {
            base = nullptr;
        }
    }
    input.left = left;
    input.right = right;
    input.base = base;
    input.leftProject = manager->getLeftProject();
    input.rightProject = manager->getRightProject();
    input.baseProject = manager->getBaseProject();
    input.singleValued = isSingleValuedReference(name);
    std::vector<SZVCmpNode> matches = ZVChildMatching::matchReferenceValues(input);

    stdIZVLinkNodeList list;
    list.reserve(matches.size());
    IZVLinkNode* lastDiffering[2] = {nullptr, nullptr};
    for (const SZVCmpNode& match : matches) {
        const bool rightValid = match.right.isValid();
        const IZVCmpObject& end = match.left.isValid() ? match.left : match.right;
        std::unique_ptr<IZVLinkNode> link =
            manager->createLinkNode(end, match.hasBothSides(), rightValid, this, match);
        if (!link) continue;
        link->setReferenceName(name);
        if (!link->isEqual(false)) {
            const auto lock = pendingLock();
            if (!m_pendingChildren) m_pendingChildren = std::make_unique<std::unordered_set<IZVTreeNode*>>();
            // The raw pointer stays valid when the link moves into the list, since just the owning
            // pointer moves.
            m_pendingChildren->insert(link.get());
            lastDiffering[link->getSideFlag() ? 1 : 0] = link.get();
        }
        list.push_back(std::move(link));
    }
    // A single-valued reference changed from A on the left to B on the right can give two
    // differing links, one per side flag. Tying them together lets each one find the other value
    // of the same reference.
    if (input.singleValued && lastDiffering[0] && lastDiffering[1]) {
        lastDiffering[0]->setCounterpartLink(lastDiffering[1]);
        lastDiffering[1]->setCounterpartLink(lastDiffering[0]);
    }
    if (!list.empty()) m_links.add(name, std::move(list));
    // Order is compared only with both lists present and several values allowed; a single value
    // has no order.
    if (left && right && !input.singleValued)
        if (auto order = ZVReferenceOrder::differingOrder(matches, *left, *right, base)) noteReferenceOrder(name, *order);
}

void IZVTreeNode::buildOneSidedLinkNodes(const std::string& name, const std::vector<IHandle>* handles,
                                         std::uint32_t side, const std::vector<IHandle>* base)
{
    if (side == 0)
        buildLinkNodes(name, handles, nullptr, base);
    else
        buildLinkNodes(name, nullptr, handles, base);
}
