/*
 * Compares a graphic item present on both sides and brings the chosen version into the merged
 * diagram. The constructor turns the packed attributes into rows, and the left, right and shown
 * value lists share the row index. Pending rows give the item's status and its equality. A
 * decision copies one side's values into the shown list, and createMergedElement later finds or
 * clones the merged item and updates it from the side taken.
 */
#include "gemdi/nodes/IZVCGIObjectDouble.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

IZVCGIObjectDouble::IZVCGIObjectDouble(IDObject* leftGraphic, IDObject* rightGraphic, IZVTreeNode* parent,
                                       IDObject* baseGraphic)
    : IZVCGIObject(parent, baseGraphic), m_leftGraphic(leftGraphic), m_rightGraphic(rightGraphic)
{
    m_modifications.setOwner(nullptr);
    compareRows();
}

IZVCGIObjectDouble::~IZVCGIObjectDouble() = default;

void IZVCGIObjectDouble::compareRows()
{
    m_resolved = true;
    PackedObjectHolder left(m_leftGraphic, PackMode::GraphicAttributes);
    PackedObjectHolder right(m_rightGraphic, PackMode::GraphicAttributes);
    PackedObjectHolder base(m_baseGraphic, PackMode::GraphicAttributes);
    const bool withBase = base.isValid();
    m_rows = std::make_unique<CZVAttrRows>(withBase);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Stands in for a side that could not be packed, so the references below stay valid and that
    // side's attributes read as empty.
    static const PackedObject::Attributes kNone{};
    const PackedObject::Attributes& l = left.isValid() ? left.get()->getNamesAndValuesAtt() : kNone;
    const PackedObject::Attributes& r = right.isValid() ? right.get()->getNamesAndValuesAtt() : kNone;
    const PackedObject::Attributes* b = withBase ? &base.get()->getNamesAndValuesAtt() : nullptr;
    // Marks the right attributes already paired by name; those left over get rows after all the
    // left ones.
    std::vector<bool> rightUsed(r.size(), false);
    auto addRow = [&](std::string_view name, std::string_view lv, std::string_view rv) {
        const std::string_view bv = b ? b->value(name) : std::string_view();
        const auto index = std::int64_t(m_rows->size());
        // Each name gets a row, even when both sides agree, and the value lists grow with it. The
        // views point into the packed objects, so the lists keep copies that outlive the holders.
        m_rows->append(name, lv, rv, bv);
        m_leftValues.emplace_back(lv);
        m_rightValues.emplace_back(rv);
        // Equal values and attributes not selected for comparison keep their row but get no
        // modification and no pending mark.
        if (lv == rv || (manager && !manager->isAttributeSelected(name))) return;
        SZVModification status(enumZVDiffKind::Conflict);
        // With base "5", left "5" and right "7" the right side changed: Modified, side 1. With
        // base "7" the left side changed: Modified, side 0. With base "6", or without a base, the
        // row is a Conflict.
        if (b) {
            if (lv == bv) status = SZVModification(enumZVDiffKind::Modified, 1);
            else if (rv == bv) status = SZVModification(enumZVDiffKind::Modified, 0);
        }
        setModification(index, status);
        addPendingAttribute(index);
        m_ownStatus.combine(status);
    };
    for (std::size_t i = 0; i < l.size(); ++i) {
        const std::string_view name = l.nameAt(i);
        const std::size_t at = r.indexOf(name);
        // Stays empty when the right side lacks the attribute, so a missing value and an empty one
        // compare as equal.
        std::string_view rv;
        if (at != PackedObject::Attributes::npos) {
            rightUsed[at] = true;
            rv = r.valueAt(at);
        }
        addRow(name, l.valueAt(i), rv);
    }
    for (std::size_t i = 0; i < r.size(); ++i)
        if (!rightUsed[i]) addRow(r.nameAt(i), {}, r.valueAt(i));
    // One empty text per row until a decision fills them. Later decisions assign to this same
    // vector, so the attached address stays valid.
    m_shownValues.assign(m_rows->size(), std::string());
    m_modifications.attachShownValues(&m_shownValues);
    m_rowsEqual = !hasPendingAttributes();
}

void IZVCGIObjectDouble::getGraphicName(std::string& out, bool left)
{
    IZVCGIFacade::getGraphicName(out, left && m_leftGraphic ? m_leftGraphic : m_rightGraphic);
}

void IZVCGIObjectDouble::getElement(IZVCmpObject& out) const { out = IZVCmpObject(m_leftGraphic); }

// ---- status

SZVModification IZVCGIObjectDouble::getStatus(bool ignoreGraphics)
{
    // The rows hold graphical attributes, so nothing of the item's own status remains when
    // graphics are ignored.
    return ignoreGraphics ? SZVModification() : m_ownStatus;
}

bool IZVCGIObjectDouble::isEqual(bool ignoreGraphics)
{
    // Both answers come from one walk over children and links and are kept until
    // notifyParentChanged drops them. A child is asked only about an answer that is still true,
    // and the walk ends once both are false.
    if (!m_equalComputed) {
        m_equalComputed = true;
        m_equalStrict = m_rowsEqual;
        m_equalIgnoringGraphics = IZVCGIFacade::haveSameCompareNode(m_leftGraphic, m_rightGraphic);
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
        for (IZVTreeNode* node = it.first(); node && (m_equalStrict || m_equalIgnoringGraphics); node = it.next()) {
            if (m_equalStrict && !node->isEqual(false)) m_equalStrict = false;
            if (m_equalIgnoringGraphics && !node->isEqual(true)) m_equalIgnoringGraphics = false;
        }
    }
    return ignoreGraphics ? m_equalIgnoringGraphics : m_equalStrict;
}

void IZVCGIObjectDouble::notifyParentChanged()
{
    // The cached equality includes the children, so a change below makes it stale; it is dropped
    // before the base class handles the notification.
    if (m_equalComputed) m_equalComputed = false;
    IZVTreeNode::notifyParentChanged();
}

void IZVCGIObjectDouble::refreshShownValue(const std::string& name, IDObject* element)
{
    const int index = findAttributeIndex(name);
    if (index < 0 || !element) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const std::string value = element->getAttributeValue(name, manager ? manager->getMode() : 0);
    // The value list and the row cell are updated together because setDecision copies from the
    // list. An element that is neither of the two graphics changes nothing.
    if (element == m_leftGraphic) {
        m_leftValues[std::size_t(index)] = value;
        m_rows->setLeft(std::size_t(index), value);
    } else if (element == m_rightGraphic) {
        m_rightValues[std::size_t(index)] = value;
        m_rows->setRight(std::size_t(index), value);
    }
}

void IZVCGIObjectDouble::clearRenamePropagatedDifferences()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !m_rows || !hasPendingAttributes()) return;
    for (std::size_t i = 0; i < m_rows->size(); ++i) {
        if (!isAttributePending(std::int64_t(i))) continue;
        if (!manager->isRenamePropagatedDiff(this, m_rows->left(i), m_rows->right(i), false)) continue;
        // Drops the cached equality, which was computed from the rows as they stood before this
        // one is cleared.
        notifyParentChanged();
        clearAttributeDifference(std::int64_t(i));
    }
    // isEqual starts from m_rowsEqual, so it is brought up to date here. The combined status is
    // reset only when no row is pending any more.
    m_rowsEqual = !hasPendingAttributes();
    if (m_rowsEqual) m_ownStatus = SZVModification();
}

bool IZVCGIObjectDouble::isStateUnmodified()
{
    IDObject* shown = IZVCGIFacade::getModelObject(m_leftGraphic);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!dynamic_cast<IState*>(shown) || !manager) return false;
    // A state present on one side only has no pair node; the cast then gives null and the answer
    // is false.
    auto* pair = dynamic_cast<IZVTNDouble*>(manager->findNode(IZVCmpObject(shown)));
    return pair && pair->hasNoModifications();
}

// ---- children

void IZVCGIObjectDouble::doBuildChildren()
{
    // Lets the build run once; later calls stop here.
    if (!beginChildrenBuild()) return;
    PackedObjectHolder base(m_baseGraphic, PackMode::Children);
    // Each packed object is prepared before its handle lists are read, which takes the nested
    // items out of the link loops.
    if (base.isValid()) prepareMergedElement(base.get());
    PackedObjectHolder left(m_leftGraphic, PackMode::Children);
    PackedObjectHolder right(m_rightGraphic, PackMode::Children);
    if (right.isValid()) prepareMergedElement(right.get());
    if (left.isValid()) prepareMergedElement(left.get());
    if (left.isValid()) {
        const PackedObject::Handles& handles = left.get()->getNamesAndValuesHandles();
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const std::string name(handles.nameAt(i));
            if (name == ZVStr::OwnerHandle) continue;
            buildLinkNodes(name, &handles.listAt(i), right.lookupHandles(name), base.lookupHandles(name));
            // Names handled here are removed from the right and base objects, so the second loop
            // meets only names the left side lacks. The owner handle is skipped before this
            // removal, which is why that loop tests for it again.
            right.removeHandles(name);
            base.removeHandles(name);
        }
    }
    if (right.isValid()) {
        const PackedObject::Handles& handles = right.get()->getNamesAndValuesHandles();
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const std::string name(handles.nameAt(i));
            if (name == ZVStr::OwnerHandle) continue;
            buildOneSidedLinkNodes(name, &handles.listAt(i), 1, base.lookupHandles(name));
        }
    }
    // Nested items are matched after the links, from all three packed objects; a side that could
    // not be packed takes part without one.
    buildNestedGraphicNodes(this, left.get(), right.get(), base.get());
}

// ---- decisions

void IZVCGIObjectDouble::setDecision(enumZVMergeSide decision, bool flag)
{
    // Taking a side replaces the shown values as a whole and drops choices made for single rows.
    // Any other decision excludes the item. Both are settled before applyDecisionHere, which
    // already tells the children and the parent.
    if (decision == enumZVMergeSide::TakeLeft || decision == enumZVMergeSide::TakeRight) {
        m_included = true;
        m_shownValues = decision == enumZVMergeSide::TakeLeft ? m_leftValues : m_rightValues;
        clearAttributeDecisions();
    } else {
        m_included = false;
    }
    applyDecisionHere(decision, flag);
}

void IZVCGIObjectDouble::initDecision(bool automatic, bool ignoreGraphics)
{
    m_included = true;
    // The item starts out included with the parent's side; without a parent, or with a parent that
    // has not taken the right, it shows the left values.
    const bool right = m_parent && m_parent->getMergeDecision() == enumZVMergeSide::TakeRight;
    m_shownValues = right ? m_rightValues : m_leftValues;
    clearPendingAttributes();
    m_resolved = true;
    IZVTreeNode::initDecision(automatic, ignoreGraphics);
}

bool IZVCGIObjectDouble::agreesWithDecision(enumZVMergeSide& decision)
{
    const auto* records = m_modifications.records();
    // Only rows with a modification can speak for a side. An item without such rows agrees with
    // any decision, even when it is excluded.
    if (!records || records->empty()) return true;
    if (!m_included) return false;
    for (const auto& record : *records) {
        const auto i = std::size_t(record.first);
        // decision is handed from row to row by reference, so a side settled by one row can bind
        // the next. The bounds test covers a shown list shorter than the rows.
        if (i < m_shownValues.size() && !shownValueAgrees(m_shownValues[i], m_leftValues[i], m_rightValues[i], decision))
            return false;
    }
    return true;
}

// ---- merged elements

IDObject* IZVCGIObjectDouble::createMergedElement()
{
    if (!m_graphicallyMergeable || m_applied) return m_mergedElement;
    // Set before the children are built, so a call that comes back to this node returns at the
    // test above instead of merging twice.
    m_applied = true;
    buildChildren();
    if (!isIncluded()) {
        // The left graphic serves to find the counterpart whichever side was decided before.
        unmergeGraphic(m_leftGraphic);
        m_mergedElement = nullptr;
        return nullptr;
    }
    // Undecided counts as left, because isLeftTaken is false only for TakeRight.
    const std::uint32_t side = isLeftTaken() ? 0 : 1;
    IDObject* merged = nullptr;
    // While diagrams are copied or built, the item is looked up and never cloned here. Otherwise a
    // recorded element is reused. Without one, a graphical merge clones the graphic of the side
    // taken, and the remaining phases look the counterpart up from the left graphic.
    if (ZVMergePhase::copyingOrBuilding()) {
        merged = bindToMergedCounterpart(IZVCmpObject(m_leftGraphic), false);
    } else {
        merged = getGraphicallyMergedElement();
        if (!merged) {
            if (ZVMergePhase::graphicalMerge())
                merged = cloneIntoMergedChart(side == 0 ? m_leftGraphic : m_rightGraphic);
            else
                merged = bindToMergedCounterpart(IZVCmpObject(m_leftGraphic), false);
        }
    }
    m_mergedElement = merged;
    if (!g_itemAlreadyInMergedChart) updateMergedCopy(side);
    return m_mergedElement;
}
