/*
 * Handles a graphic item that exists on one side only: its status against the base, its inclusion
 * and its merged copy. The constructor compares the item's attributes with the base and keeps them
 * in m_values, while the shown list holds either these values or empty texts. Taking the item's
 * own side includes it and taking the other side leaves it out. createMergedElement follows
 * m_included and either finds or clones the merged item, or removes it.
 */
#include "gemdi/nodes/IZVCGIObjectSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/PackedObject.h"

#include <vector>

namespace {
// The merged diagram already holds an item with the graphic's id: it was copied with its diagram,
// which is not yet placed in the merge project, so the project does not find it.
bool mergedDiagramHolds(IDObject* graphic)
{
    IZVDiagramAbs* diagram = IZVDiagramAbs::findForElement(IZVCmpObject(graphic));
    const IDObject* merged = diagram ? diagram->getMergedOrStructuralObject() : nullptr;
    // Walks everything the merged diagram owns with an explicit stack instead of recursion. The
    // diagram itself is not compared, and without a merged diagram the stack stays empty and the
    // answer is false.
    std::vector<const IDObject*> stack;
    if (merged) stack.push_back(merged);
    while (!stack.empty()) {
        const IDObject* object = stack.back();
        stack.pop_back();
        if (object != merged && object->getId() == graphic->getId()) return true;
        for (const auto& child : object->aggregates()) stack.push_back(child.get());
    }
    return false;
}
} // namespace

IZVCGIObjectSingle::IZVCGIObjectSingle(IDObject* graphic, std::uint32_t side, IZVTreeNode* parent,
                                       IDObject* baseGraphic)
    : IZVCGIObject(parent, baseGraphic), m_graphic(graphic), m_side(side)
{
    m_modifications.setOwner(nullptr);
    compareRows();
}

IZVCGIObjectSingle::~IZVCGIObjectSingle() = default;

void IZVCGIObjectSingle::compareRows()
{
    PackedObjectHolder own(m_graphic, PackMode::GraphicAttributes);
    PackedObjectHolder base(m_baseGraphic, PackMode::GraphicAttributes);
    const bool withBase = base.isValid();
    m_rows = std::make_unique<CZVAttrRows>(withBase);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // An item missing on the other side counts as deleted there, so a deletion carries the other
    // side's number and an addition its own.
    const SZVModification changed(enumZVDiffKind::DeletedAndModified, otherSide(m_side));
    bool anyChanged = false;
    if (own.isValid()) {
        const PackedObject::Attributes& values = own.get()->getNamesAndValuesAtt();
        const PackedObject::Attributes* baseValues = withBase ? &base.get()->getNamesAndValuesAtt() : nullptr;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string_view name = values.nameAt(i);
            const std::string_view value = values.valueAt(i);
            const std::string_view baseValue = baseValues ? baseValues->value(name) : std::string_view();
            const auto index = std::int64_t(m_rows->size());
            // The left and right cells stay empty; the item's own values go into m_values at the
            // same index as the row.
            m_rows->append(name, {}, {}, baseValue);
            m_values.emplace_back(value);
            // Without a base there is nothing to differ from, so no row becomes pending.
            if (!baseValues || value == baseValue || (manager && !manager->isAttributeSelected(name))) continue;
            setModification(index, changed);
            addPendingAttribute(index);
            anyChanged = true;
        }
    }
    // For a left item (side 0), a value "7" over base "5" gives DeletedAndModified with side 1.
    // With all compared values as in the base it is Deleted with side 1, and without a base Added
    // with side 0.
    if (anyChanged)
        m_ownStatus = changed;
    else if (withBase)
        m_ownStatus = SZVModification(enumZVDiffKind::Deleted, otherSide(m_side));
    else
        m_ownStatus = SZVModification(enumZVDiffKind::Added, m_side);
    m_modifications.attachShownValues(&m_shownValues);
}

void IZVCGIObjectSingle::showValues(bool show)
{
    // The list has one entry per row in both cases, so row indexes stay valid while the item is
    // hidden.
    if (show)
        m_shownValues = m_values;
    else
        m_shownValues.assign(m_values.size(), std::string());
}

bool IZVCGIObjectSingle::canMergeGraphicallyFrom(enumZVMergeSide decision)
{
    // The opposite side's decision means leaving the item out, so there is nothing to merge from
    // it.
    return IZVCGIObject::canMergeGraphicallyFrom(decision) && decision == toMergeSide(m_side);
}

void IZVCGIObjectSingle::getGraphicName(std::string& out, bool) { IZVCGIFacade::getGraphicName(out, m_graphic); }

void IZVCGIObjectSingle::getElement(IZVCmpObject& out) const { out = IZVCmpObject(m_graphic); }

// ---- status

SZVModification IZVCGIObjectSingle::getStatus(bool ignoreGraphics)
{
    if (!ignoreGraphics) return m_ownStatus;
    if (isEqual(true)) return SZVModification();
    SZVModification status = m_ownStatus;
    // The modified part comes from graphical attributes alone, so it falls away when graphics are
    // ignored; the deletion and its side remain.
    if (status.is(enumZVDiffKind::DeletedAndModified)) status.kind = enumZVDiffKind::Deleted;
    return status;
}

bool IZVCGIObjectSingle::isEqual(bool ignoreGraphics)
{
    if (!ignoreGraphics) return false;
    if (!m_equalIgnoringComputed) {
        m_equalIgnoringComputed = true;
        // Apart from its graphics, the item makes no difference only if it shows no model object
        // and its parent is a pair or absent. Below a one-sided parent it still counts as
        // different.
        m_equalIgnoringGraphics =
            !(m_parent && !m_parent->isPairNode()) && IZVCGIFacade::hasNoModelObject(m_graphic);
    }
    return m_equalIgnoringGraphics;
}

void IZVCGIObjectSingle::refreshShownValue(const std::string& name, IDObject* element)
{
    const int index = findAttributeIndex(name);
    // Only the item's own graphic can supply the value; any other element is ignored.
    if (index < 0 || !element || element != m_graphic) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    m_values[std::size_t(index)] = element->getAttributeValue(name, manager ? manager->getMode() : 0);
}

// ---- children

void IZVCGIObjectSingle::doBuildChildren()
{
    if (!beginChildrenBuild()) return;
    PackedObjectHolder base(m_baseGraphic, PackMode::Children);
    PackedObjectHolder own(m_graphic, PackMode::Children);
    // Both packed objects lose their nested items before the link loop; those are built separately
    // after it.
    if (base.isValid()) prepareMergedElement(base.get());
    if (own.isValid()) {
        prepareMergedElement(own.get());
        const PackedObject::Handles& handles = own.get()->getNamesAndValuesHandles();
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const std::string name(handles.nameAt(i));
            if (name == ZVStr::OwnerHandle) continue;
            buildOneSidedLinkNodes(name, &handles.listAt(i), m_side, base.lookupHandles(name));
        }
    }
    buildNestedGraphicNodesOneSided(this, own.get(), base.get(), m_side);
    // Comes last because it needs the link and nested nodes built above.
    markDifferingChildrenPending();
}

// ---- decisions

void IZVCGIObjectSingle::setDecision(enumZVMergeSide decision, bool flag)
{
    const enumZVMergeSide own = toMergeSide(m_side);
    // No decision is read as exclusion: for a left item None becomes TakeRight. Anything that is
    // still not one of the two sides is ignored below.
    if (decision == enumZVMergeSide::None) decision = oppositeMergeSide(own);
    if (decision != enumZVMergeSide::TakeLeft && decision != enumZVMergeSide::TakeRight) return;
    // An item that cannot be merged on its own follows a one-sided parent: it is included exactly
    // when the parent is, but shows its values only if the decision also names its side.
    if (!m_graphicallyMergeable && m_parent && !m_parent->isPairNode()) {
        m_included = m_parent->isIncluded();
        applyDecisionHere(decision, flag);
        showValues(m_included && decision == own);
        return;
    }
    // Below a pair, such an item accepts only the decision the parent already holds. A differing
    // one returns without changing anything.
    if (!m_graphicallyMergeable && m_parent && m_parent->isPairNode() && m_parent->getMergeDecision() != decision)
        return;
    // An item free to decide is included exactly when its own side is taken; the values are
    // switched before children and parent are told.
    m_included = decision == own;
    showValues(m_included);
    applyDecisionHere(decision, flag);
}

void IZVCGIObjectSingle::initDecision(bool automatic, bool ignoreGraphics)
{
    const enumZVMergeSide parentDecision = m_parent ? m_parent->getMergeDecision() : enumZVMergeSide::None;
    // A left item starts included only below a parent that took the left, a right item only below
    // one that took the right. Without a parent or a parent decision it starts excluded.
    m_included = (parentDecision == enumZVMergeSide::TakeLeft && m_side == 0) ||
                 (parentDecision == enumZVMergeSide::TakeRight && m_side == 1);
    showValues(m_included);
    clearPendingAttributes();
    m_resolved = true;
    IZVTreeNode::initDecision(automatic, ignoreGraphics);
}

bool IZVCGIObjectSingle::agreesWithDecision(enumZVMergeSide& decision)
{
    // An excluded item speaks for the side that lacks it: a left item left out agrees with
    // TakeRight. If the caller has no decision yet, it receives this one.
    const enumZVMergeSide own = m_included ? toMergeSide(m_side) : toMergeSide(otherSide(m_side));
    if (decision == enumZVMergeSide::None) {
        decision = own;
        return true;
    }
    return decision == own;
}

// ---- merged elements

IDObject* IZVCGIObjectSingle::createMergedElement()
{
    // An excluded item does not stop here even when already applied, so a merged copy made earlier
    // is still removed further down.
    if (m_applied && m_included) return m_mergedElement;
    if (!m_graphicallyMergeable) return m_mergedElement;
    m_applied = true;
    buildChildren();
    if (!isIncluded()) {
        unmergeGraphic(m_graphic);
        m_mergedElement = nullptr;
        return nullptr;
    }
    IDObject* merged = nullptr;
    if (ZVMergePhase::copyingOrBuilding()) {
        merged = bindToMergedCounterpart(IZVCmpObject(m_graphic), false);
        // Cloning is the last resort: the item is copied only if neither the lookup nor the id
        // search finds it, which prevents a second item with the same id. If only the id search
        // finds it, merged stays null and updateMergedCopy does nothing.
        if (!merged && !mergedDiagramHolds(m_graphic)) merged = cloneIntoMergedChart(m_graphic);
    } else {
        // A recorded element is reused. Without one, a graphical merge clones the item and the
        // remaining phases only look for its counterpart.
        merged = getGraphicallyMergedElement();
        if (!merged && ZVMergePhase::graphicalMerge())
            merged = cloneIntoMergedChart(m_graphic);
        else if (!merged)
            merged = bindToMergedCounterpart(IZVCmpObject(m_graphic), false);
    }
    m_mergedElement = merged;
    updateMergedCopy(m_side);
    return m_mergedElement;
}
