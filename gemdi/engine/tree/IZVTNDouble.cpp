/*
 * Represents an element that both sides have, with its left and right versions and the base they
 * may share. Equality is worked out from the element's own difference records and then from its
 * children and links. The status builds on that equality and, where a base is known, combines the
 * attribute records with the children's statuses. Both answers are computed on demand and kept,
 * one for each value of ignoreGraphics. A change below clears the kept equality and is passed on
 * to the base class.
 */
#include "gemdi/engine/tree/IZVTNDouble.h"

#include "gemdi/engine/compare/CZVAttrValDifference.h"
#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/compare/CZVRenamePropagation.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVTNDouble::IZVTNDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTreeNode(parent, IZVCmpObject(baseElement)), m_left(left), m_right(right)
{
    m_rows = std::make_unique<CZVAttrRows>();
    // Both sides have the element, so its presence needs no decision.
    m_included = true;
    m_resolved = true;
    if (qlCast<IClass>(left)) {
        updateDerivedBehavior(left);
        updateDerivedBehavior(right);
        updateDerivedBehavior(baseElement);
    }
}

IZVTNDouble::~IZVTNDouble()
{
    m_matcher.reset();
    // An entry left behind would refer to a destroyed node.
    CZVCmpNodeAggregateMatcher::removeNodeEntry(this);
}

void IZVTNDouble::getSides(SZVCmpNode& out) const
{
    out.base = m_base;
    out.left = IZVCmpObject(m_left);
    out.right = IZVCmpObject(m_right);
}

// The left version stands for the pair, so a link on both sides takes its target handle from the
// left.
void IZVTNDouble::getElement(IZVCmpObject& out) const { out = IZVCmpObject(m_left); }

SZVModification IZVTNDouble::getStatus(bool ignoreGraphics)
{
    StatusCache& cache = m_statusCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    SZVModification status;
    if (!isEqual(ignoreGraphics)) {
        buildChildren();
        m_modifications.ensureComputed();
        CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
        const bool hasRecords = !m_modifications.empty();
        // Without a usable base only the node's own records make a conflict; a pair that differs
        // just in its children keeps the default status.
        if (!manager || !manager->isBaseAware() || !m_base.isValid()) {
            if (hasRecords) status.kind = enumZVDiffKind::Conflict;
        } else {
            combineAttributeRecords(status);
            // The children are asked only while the attribute records have left the status open.
            if (isMergeStatusOpen(status)) combineChildrenStatus(status, ignoreGraphics, true);
        }
    }
    cache.value = status;
    cache.computed = true;
    return status;
}

void IZVTNDouble::clearEqualityAnswers()
{
    m_equalComputed = false;
    m_equalIgnoringNothing = false;
    m_equalWithFlag = false;
}

void IZVTNDouble::notifyParentChanged()
{
    // A node with no kept answer stops the notice, which also ends a repeated one early.
    if (!m_equalComputed) return;
    clearEqualityAnswers();
    IZVTreeNode::notifyParentChanged();
}

std::string IZVTNDouble::getLabel()
{
    std::string label = m_left ? m_left->getDisplayUsrClassName() : std::string();
    label += ' ';
    auto* leftNamed = qlCast<INObject>(m_left);
    auto* rightNamed = qlCast<INObject>(m_right);
    const std::string& leftName = leftNamed ? leftNamed->name() : std::string();
    label += leftName;
    // With class name "C", names "A" and "B" give "C A : B"; equal names give "C A".
    if (rightNamed && rightNamed->name() != leftName) {
        label += " : ";
        label += rightNamed->name();
    }
    return label;
}

std::string IZVTNDouble::getName() { return getElementName(m_left); }

std::string IZVTNDouble::getMetaClassName() { return m_left ? m_left->getUsrClassName() : std::string(); }

bool IZVTNDouble::isEqual(bool ignoreGraphics)
{
    IQLXZeltaVineProgressMeter::tickDiff(500);
    if (!m_equalComputed) {
        // Building the children adds the order rows: they count as records.
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
        m_modifications.ensureComputed();
        bool equal = m_modifications.empty();
        bool equalWithFlag = equal;
        // The loop runs while either answer can still change. A child that differs only when
        // graphics count clears equal and leaves equalWithFlag true, so the next children are
        // still asked.
        for (IZVTreeNode* node = it.first(); node && (equal || equalWithFlag); node = it.next()) {
            if (equal && !node->isEqual(false)) equal = false;
            if (equalWithFlag && !node->isEqual(true)) equalWithFlag = false;
        }
        m_equalIgnoringNothing = equal;
        m_equalWithFlag = equalWithFlag;
        m_equalComputed = true;
    }
    return ignoreGraphics ? m_equalWithFlag : m_equalIgnoringNothing;
}

int IZVTNDouble::getShownSide(std::string_view name)
{
    m_modifications.ensureComputed();
    const int index = findAttributeIndex(name);
    const CZVShownValues* shown = m_modifications.shown();
    // The shown values may be absent or fewer than the rows; such an attribute counts as 0,
    // neither side.
    if (index < 0 || !shown || std::size_t(index) >= shown->size()) return 0;
    const std::string_view value = shown->at(std::size_t(index));
    if (value.empty()) return 0;
    // Left is tested first, so a shown value that matches both sides gives 1; one that matches
    // neither gives 0.
    if (value == m_rows->left(std::size_t(index))) return 1;
    if (value == m_rows->right(std::size_t(index))) return 2;
    return 0;
}

bool IZVTNDouble::hasNoModifications()
{
    m_modifications.ensureComputed();
    return m_modifications.empty();
}

bool IZVTNDouble::getRenameDifference(CZVAttrValDifference& out)
{
    return CZVRenamePropagation::getRenameDifference(*this, out);
}

void IZVTNDouble::dropRenamePropagatedDifferences()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    if (const CZVRenamePropagation* renames = manager->getRenameDiffs())
        renames->dropRenamePropagatedDifferences(*this, *m_rows);
}
