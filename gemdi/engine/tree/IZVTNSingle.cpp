/*
 * Models an element found on one side of a comparison, with an optional base element, and carries
 * it from comparison to merge. Attribute rows and shown values are filled together, index by
 * index, and rows that differ from the base feed the status. The status drives the automatic
 * decision, include and exclude push a decision through the subtree and tell the parent, and
 * createMergedElement acts on the outcome. Children come from matching the packed element against
 * the packed base, after which its references become link nodes. Decisions have to precede the
 * merge, since a node that is not included produces nothing.
 */
#include "gemdi/engine/tree/IZVTNSingle.h"

#include <string_view>
#include <typeinfo>

#include "gemdi/engine/compare/ZVOwnedContents.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/manager/IZVOptionalHandler.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVModelQueries.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVTNSingle::IZVTNSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTreeNode(parent, IZVCmpObject(baseElement)), m_element(element), m_side(side)
{
    m_rows = std::make_unique<CZVAttrRows>();
    m_modifications.attachShownValues(&m_values);
    if (qlCast<IClass>(element)) {
        updateDerivedBehavior(element);
        updateDerivedBehavior(baseElement);
    }
}

IZVTNSingle::~IZVTNSingle() = default;

// ---- rows

void IZVTNSingle::addAttribute(const std::string& name, const std::string& value, const std::string& baseValue)
{
    // Existing rows are computed first, so the new index follows them. With 5 rows and 5 values
    // present, the modification record, the new row and the new value all get index 5.
    m_modifications.ensureComputed();
    const auto index = std::int64_t(m_rows->size());
    if (m_rows->hasBase() && value != baseValue) {
        setModification(index, SZVModification(enumZVDiffKind::DeletedAndModified, otherSide(m_side)));
        addPendingAttribute(index);
    }
    m_rows->append(name, {}, {}, baseValue);
    m_values.push_back(value);
}

void IZVTNSingle::computeAttributeDifferences()
{
    if (!m_element) return;
    // Both tables are read in place (the comparison of a description may build other nodes:
    // the tables are this call's own).
    ScalarAttributeTable elementSide, baseSide;
    const ScalarAttributeTable& attributes = elementSide;
    elementSide.fill(m_element);
    IDObject* base = m_base.getObject();
    const ScalarAttributeTable* baseAttributes = base ? (baseSide.fill(base, &elementSide), &baseSide) : nullptr;
    m_rows->setHasBase(baseAttributes != nullptr);
    const bool inStub = isInStubUnit();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    m_rows->reserve(m_rows->size() + attributes.size(), 0);
    m_values.reserve(attributes.size());
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const AttrKey key = attributes.keyAt(i);
        // A skipped stamp makes the table position and the row index drift apart: with no earlier
        // rows and a stamp at position 0, position 3 becomes row 2. Hence the index is taken from
        // m_rows and not from i.
        if (isSaveStampKey(key)) continue;
        const std::string_view name = PackedObject::keyText(key);
        const auto index = std::int64_t(m_rows->size());
        // By key, first at the row's own place: the base mostly lists its names in the same order.
        const std::string_view baseValue = baseAttributes ? baseAttributes->valueOf(key, i) : std::string_view();
        m_rows->append(key, {}, {}, baseValue);
        m_values.emplace_back(attributes.valueAt(i));
        if (!baseAttributes) continue;
        if (inStub && !CZeltaVineManager::isReservedAttributeName(name)) continue;
        if (compareAttributeValuesByName(name, m_values.back(), baseValue)) continue;
        if (manager && !manager->isAttributeSelected(name)) continue;
        // Deleted on the other side, modified on this one.
        setModification(index, SZVModification(enumZVDiffKind::DeletedAndModified, otherSide(m_side)));
        addPendingAttribute(index);
    }
}

void IZVTNSingle::refreshShownValue(const std::string& name, IDObject* element)
{
    if (!element || element != m_element) return;
    const int index = findAttributeIndex(name);
    if (index < 0 || std::size_t(index) >= m_values.size()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    m_values[std::size_t(index)] = element->getAttributeValue(name, manager ? manager->getMode() : 0);
}

// ---- status

SZVModification IZVTNSingle::getStatus(bool ignoreGraphics)
{
    // One cache slot per value of ignoreGraphics. Without a base-aware manager the answer is
    // Conflict; without a base element it is Added on this side. With a base, the attribute
    // records are combined first, the status becomes Deleted on the other side if none apply, and
    // the links are taken in last.
    StatusCache& cache = m_statusCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    SZVModification status;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !manager->isBaseAware()) {
        status.kind = enumZVDiffKind::Conflict;
    } else if (!m_base.isValid()) {
        status = SZVModification(enumZVDiffKind::Added, m_side);
    } else {
        combineAttributeRecords(status);
        if (status.is(enumZVDiffKind::None)) status = SZVModification(enumZVDiffKind::Deleted, otherSide(m_side));
        if (isMergeStatusOpen(status)) combineChildrenStatus(status, ignoreGraphics, true);
        // A deletion is raised when a direct child was changed: an unchanged package with one
        // edited class, deleted on the other side, ends as DeletedAndModified, so initDecision
        // does not exclude it automatically.
        if (status.is(enumZVDiffKind::Deleted)) {
            IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
            for (IZVTreeNode* child = it.first(); child; child = it.next())
                if (child->getStatus(ignoreGraphics).is(enumZVDiffKind::DeletedAndModified)) {
                    status.kind = enumZVDiffKind::DeletedAndModified;
                    break;
                }
        }
    }
    cache.value = status;
    cache.computed = true;
    return status;
}

// ---- decisions

void IZVTNSingle::initDecision(bool automatic, bool ignoreGraphics)
{
    if (automatic) {
        const SZVModification status = getStatus(ignoreGraphics);
        if (status.is(enumZVDiffKind::Added)) {
            include(true);
            return;
        }
        if (status.is(enumZVDiffKind::Deleted)) {
            exclude(true);
            return;
        }
    }
    // In the usual order side 0 is kept and side 1 left out; the reverse order swaps them. A UR
    // element is not included on either side. m_included is set before the base method visits the
    // descendants, and the decision is derived from it afterwards.
    const std::uint32_t defaultSide = isReverseDiffOrder() ? 1 : 0;
    m_included = m_side == defaultSide && !(m_element && m_element->isUR());
    IZVTreeNode::initDecision(false, ignoreGraphics);
    m_decision = m_included ? toMergeSide(m_side) : enumZVMergeSide::None;
}

void IZVTNSingle::setDecision(enumZVMergeSide decision, bool flag)
{
    if (decision == toMergeSide(m_side))
        include(flag);
    else
        exclude(flag);
}

void IZVTNSingle::include(bool automatic)
{
    // The subtree is decided first, so the parent hears of a finished node. The ancestors are then
    // marked as included too, a step that exclude does not need.
    spreadDecision(true, automatic);
    if (!m_parent) return;
    m_parent->markIncluded();
    m_parent->propagateDecisionUp(this);
}

void IZVTNSingle::exclude(bool automatic)
{
    spreadDecision(false, automatic);
    if (m_parent) m_parent->propagateDecisionUp(this);
}

void IZVTNSingle::spreadDecision(bool include, bool automatic)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    m_decision = include ? toMergeSide(m_side) : enumZVMergeSide::None;
    // A UR element keeps the decision but is not flagged as included, so isIncluded stays false
    // unless a descendant asks for it.
    m_included = include && !(m_element && m_element->isUR());
    m_decidedAutomatically = automatic;
    // Other nodes below take the side this decision amounts to.
    const enumZVMergeSide side = toMergeSide(include ? m_side : otherSide(m_side));
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) {
        // A single node follows include or exclude whatever its own side; another node gets a side
        // to take. Leaving out an element of side 0 thus tells its other nodes to take side 1.
        auto* single = dynamic_cast<IZVTNSingle*>(node);
        if (!single)
            node->setDecision(side, automatic);
        else if (include)
            single->include(automatic);
        else
            single->exclude(automatic);
    }
    // isResolved needs empty pending sets as well as m_resolved, so all three change together.
    clearPendingChildren();
    clearPendingAttributes();
    m_resolved = true;
}

bool IZVTNSingle::setMergePolicy(IZVAbstractMergePolicy* policy)
{
    m_mergePolicy = policy;
    m_modifications.ensureComputed();
    if (!policy) return false;
    // Returns early for a node included earlier; one that setIncluded has just switched on still
    // has its request open and goes on to the copy.
    if (isIncluded() && !m_includeRequested) return true;
    if (!(m_element && m_element->isUR())) {
        // When the handler delivers a copy, just this node and its ancestors are marked; without
        // one, include decides the subtree too.
        if (copyElementToResult())
            markIncluded();
        else
            include(false);
    }
    m_includeRequested = false;
    return true;
}

void IZVTNSingle::setIncluded(bool flag)
{
    // The request is recorded before the base method sets m_included, because isIncluded would
    // otherwise already be true and setMergePolicy would skip its work.
    m_includeRequested = flag && !isIncluded();
    IZVTreeNode::setIncluded(flag);
}

bool IZVTNSingle::agreesWithDecision(enumZVMergeSide& decision)
{
    const enumZVMergeSide implied = toMergeSide(isIncluded() ? m_side : otherSide(m_side));
    // None means that no side is agreed yet: the first node asked fills it in, and later ones are
    // compared with it.
    if (decision == enumZVMergeSide::None) {
        decision = implied;
        return true;
    }
    return decision == implied;
}

// ---- children

std::vector<SZVCmpNode> IZVTNSingle::matchAggregates(PackedObjectHolder& element, PackedObjectHolder& base,
                                                     bool diagramAggregatesOnly)
{
    return matchPackedAggregatesOneSided(element, m_side, base, diagramAggregatesOnly);
}

std::vector<SZVCmpNode> IZVTNSingle::matchElementAggregates(bool diagramAggregatesOnly)
{
    PackedObjectHolder packed(m_element, PackMode::Aggregates);
    PackedObjectHolder basePacked(m_base.getObject(), PackMode::Aggregates);
    return matchAggregates(packed, basePacked, diagramAggregatesOnly);
}

std::optional<ZVPackedSide> IZVTNSingle::beginPackedChildrenBuild(int packMode)
{
    std::optional<ZVPackedSide> sides;
    // beginChildrenBuild uses up the one build even when no manager runs; a second call gets
    // nothing in that case as well.
    if (!beginChildrenBuild()) return sides;
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal())
        sides.emplace(manager, m_element, m_base.getObject(), packMode);
    return sides;
}

void IZVTNSingle::doBuildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !m_element) return;
    // Matching and link nodes read the packs' aggregates and references only.
    constexpr PackedObjectHolder::AttributesOnDemand later;
    PackedObjectHolder packed(m_element, PackMode::Children, later);
    PackedObjectHolder basePacked(m_base.getObject(), PackMode::Children, later);
    // The children are attached before they are marked, as the marking walks m_children. The
    // reference nodes come last, while both packs are still alive.
    for (const SZVCmpNode& match : matchAggregates(packed, basePacked, false))
        if (std::unique_ptr<IZVTreeNode> child = manager->createNode(match, this))
            attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes(packed, basePacked);
}

void IZVTNSingle::buildReferenceNodes(PackedObjectHolder& element, PackedObjectHolder& base)
{
    if (!element.isValid()) return;
    // Overrides may adjust the pack at this point, so its handle lists are fetched afterwards.
    // Names found in the base alone get no link node.
    prepareMergedElement(element.get());
    const PackedObject::Handles& handles = element.get()->getNamesAndValuesHandles();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const std::string name(handles.nameAt(i));
        if (name == ZVStr::OwnerHandle) continue;
        buildOneSidedLinkNodes(name, &handles.listAt(i), m_side, base.lookupHandles(handles.keyAt(i)));
    }
}

// ---- merge

bool IZVTNSingle::mergesOnAnyThread() const { return typeid(*this) == typeid(IZVTNSingle); }

IDObject* IZVTNSingle::createMergedElement()
{
    if (!isIncluded() || getNodeInMerge() != this) return nullptr;   // or written at its other place
    const MergeClaim claim(*this);
    // A node that cannot be claimed hands back the element it already holds instead of creating a
    // second one.
    if (!claim) return m_mergedElement;
    // getMergedElement answers null until this flag is set, and a child may ask its parent for it,
    // as the top-level class does below.
    m_applied = true;
    buildChildren();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !m_element) return nullptr;
    const bool left = isLeftTaken();
    if (m_includedByDescendant && !m_included) {
        // A stand-in that only holds the included descendant.
        m_mergedElement = elementFromString(m_element->getUsrClassName());
        if (!m_mergedElement) return nullptr;
        manager->activateSide(left);
        updateMergedElementAll(false, false, true, true);
        manager->addUnit(left, m_mergedElement);
        m_mergedElement->qlxSetUR(true);
        return m_mergedElement;
    }
    IDObject* merged = copyElementToResult();
    if (!merged && ZVOwnedContents::isMergedWhole(m_element)) {
        // Its children have no nodes: the element comes whole, with everything it owns.
        m_mergedElement = copyElementInOwnProject(m_element);
        manager->activateSide(left);
        manager->addUnit(left, m_mergedElement);
        return m_mergedElement;
    }
    if (!merged) {
        auto* cls = qlCast<IClass>(m_element);
        // The top-level class is first looked for as the default composite of the package merged
        // for the parent. Without that package the node yields null; without a composite it is
        // created like other elements.
        if (cls && cls->name() == IPN::TopLevelClass) {
            auto* package = qlCast<ISubsystem>(m_parent ? m_parent->getMergedElement() : nullptr);
            if (!package) return nullptr;
            merged = ZVModelQueries::defaultComposite(*package);
        }
        if (!merged) merged = elementFromString(m_element->getUsrClassName());
    }
    m_mergedElement = merged;
    if (!merged) return nullptr;
    manager->activateSide(left);
    manager->addUnit(left, merged);
    completeMerge();
    return m_mergedElement;
}

void IZVTNSingle::completeMerge()
{
    updateMergedElement(true, true, true, true, false, false, false);
    if (!m_mergedElement || !m_element) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IProject* mergeProject = manager ? manager->getMergeProject() : nullptr;
    if (mergeProject && mergeProject->getSwapGUIDsDuringMerge()) m_element->swapIds(*m_mergedElement);
}

IDObject* IZVTNSingle::copyElementToResult()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IZVOptionalHandler* handler = manager ? manager->getOptionalHandler() : nullptr;
    // Null tells the callers to create or decide the element themselves. Otherwise the element
    // goes in the argument slot of its own side.
    if (!handler) return nullptr;
    return m_side == 0 ? handler->copyElementToResult(m_element, nullptr)
                       : handler->copyElementToResult(nullptr, m_element);
}

// ---- shown parts

void IZVTNSingle::getSides(SZVCmpNode& out) const
{
    out.clear();
    if (m_side == 0)
        out.left = IZVCmpObject(m_element);
    else
        out.right = IZVCmpObject(m_element);
}

void IZVTNSingle::getElement(IZVCmpObject& out) const { out = IZVCmpObject(m_element); }

std::string IZVTNSingle::getLabel()
{
    std::string label = getMetaClassName();
    label += ' ';
    if (auto* named = qlCast<INObject>(m_element)) label += named->name();
    return label;
}

std::string IZVTNSingle::getName() { return getElementName(m_element); }

std::string IZVTNSingle::getMetaClassName() { return m_element ? m_element->getDisplayUsrClassName() : std::string(); }

// A UR element counts as equal, so markDifferingChildrenPending does not list it; ignoreGraphics
// has no influence.
bool IZVTNSingle::isEqual(bool) { return m_element && m_element->isUR(); }
