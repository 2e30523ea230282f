/*
 * Stands for an element found on one side only, m_side 0 for left and otherwise right, and turns a
 * merge decision into keeping or dropping it. getStatus uses the base to tell an addition from a
 * deletion on the other side. setDecision translates the chosen side into include or exclude; both
 * go through spreadDecision, which updates this node and then the nodes below it. Children are
 * built by matching the element against an empty opposite side.
 */
#include "gemdi/engine/IZVTNSingle.h"

#include "gemdi/engine/CZeltaVineManager.h"
#include "gemdi/engine/IZVChildrenIterator.h"
#include "gemdi/engine/IZVOptionalHandler.h"
#include "gemdi/engine/SZVCmpNode.h"
#include "gemdi/engine/ZVChildMatching.h"
#include "gemdi/engine/ZVEngineUtils.h"
#include "gemdi/engine/ZVStrings.h"
#include "platform/repository/Metaclasses.h"

IZVTNSingle::IZVTNSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTreeNode(parent, IZVCmpObject(baseElement)), m_element(element), m_side(side)
{
    m_attributeNames = std::make_unique<std::vector<std::string>>();
    m_modifications.setShownValues(&m_values);
    if (dynamic_cast<IClass*>(element)) {
        updateDerivedBehavior(element);
        updateDerivedBehavior(baseElement);
    }
}

IZVTNSingle::~IZVTNSingle() = default;

IDObject* IZVTNSingle::createMergedElement()
{
    // Applying a one-sided element into the merge comes with the merge decisions.
    return nullptr;
}

void IZVTNSingle::getSides(SZVCmpNode& out) const
{
    out.clear();
    if (m_side == 0)
        out.left = IZVCmpObject(m_element);
    else
        out.right = IZVCmpObject(m_element);
}

void IZVTNSingle::getElement(IZVCmpObject& out) const { out = IZVCmpObject(m_element); }

SZVModification IZVTNSingle::getStatus(bool ignoreGraphics)
{
    StatusCache& cache = m_statusCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    SZVModification status;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !manager->isBaseAware()) {
        // Without a base, an addition here and a deletion on the other side look the same.
        status.kind = enumZVDiffKind::Conflict;
    } else if (!m_base.isValid()) {
        status = SZVModification(enumZVDiffKind::Added, m_side);
    } else {
        combineAttributeRecords(status);
        // The element is in the base but gone from one side. With no status from its attributes, a
        // left element (side 0) becomes Deleted by side 1. The attribute records are combined
        // first because a status they set must be kept.
        if (status.is(enumZVDiffKind::None)) status = SZVModification(enumZVDiffKind::Deleted, otherSide(m_side));
        if (isMergeStatusOpen(status)) combineChildrenStatus(status, ignoreGraphics, true);
        // One child with DeletedAndModified is enough to raise a plain deletion to it, so a change
        // further down is not hidden by the deletion.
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

void IZVTNSingle::refreshShownValue(const std::string&, IDObject*)
{
    // Rows are read from the element's attribute access once the attribute comparison is in.
}

void IZVTNSingle::setDecision(enumZVMergeSide decision, bool flag)
{
    // Anything but this element's own side excludes it: TakeRight, but also None, on a left
    // element.
    if (decision == toMergeSide(m_side))
        include(flag);
    else
        exclude(flag);
}

void IZVTNSingle::include(bool automatic)
{
    spreadDecision(true, automatic);
    // The parent is told only on inclusion; exclusion leaves its state alone.
    if (m_parent) m_parent->markIncluded();
}

void IZVTNSingle::exclude(bool automatic) { spreadDecision(false, automatic); }

void IZVTNSingle::spreadDecision(bool include, bool automatic)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    m_decision = include ? toMergeSide(m_side) : enumZVMergeSide::None;
    // An unresolved placeholder stays out even when its side is taken, though m_decision still
    // records that side.
    m_included = include && !(m_element && m_element->isUR());
    m_decidedAutomatically = automatic;
    // Other nodes below take the side this decision amounts to.
    const enumZVMergeSide side = toMergeSide(include ? m_side : otherSide(m_side));
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) {
        auto* single = dynamic_cast<IZVTNSingle*>(node);
        // Pairs and links need a side: excluding a left element hands them TakeRight. Nested
        // one-sided nodes are included or excluded directly, so each records the decision for its
        // own m_side.
        if (!single)
            node->setDecision(side, automatic);
        else if (include)
            single->include(automatic);
        else
            single->exclude(automatic);
    }
    clearPendingChildren();
    clearPendingAttributes();
    m_resolved = true;
}

void IZVTNSingle::buildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    IDObject* left = m_side == 0 ? m_element : nullptr;
    IDObject* right = m_side == 0 ? nullptr : m_element;
    // Each match goes to createNode without a filter; a null result simply gives no child.
    for (const SZVCmpNode& match : ZVChildMatching::matchAggregates(left, right, m_base.getObject()))
        if (std::unique_ptr<IZVTreeNode> child = manager->createNode(match, this))
            attachToParent(std::move(child), *this);
    markDifferingChildrenPending();
    buildReferenceNodes();
}

void IZVTNSingle::buildReferenceNodes()
{
    if (!m_element) return;
    IDObject* base = m_base.getObject();
    for (const SRefList& refs : m_element->references()) {
        const std::string& name = attrKeyName(refs.key);
        if (name == ZVStr::OwnerHandle) continue;
        const std::vector<IHandle>* baseHandles = base ? base->findRefs(refs.key) : nullptr;
        buildOneSidedLinkNodes(name, &refs.handles, m_side, baseHandles);
    }
}

std::string IZVTNSingle::getLabel()
{
    std::string label = getMetaClassName();
    label += ' ';
    if (auto* named = dynamic_cast<INObject*>(m_element)) label += named->name();
    return label;
}

std::string IZVTNSingle::getName() { return getElementName(m_element); }

std::string IZVTNSingle::getMetaClassName() { return m_element ? m_element->getDisplayUsrClassName() : std::string(); }

// A one-sided element counts as a difference whatever the flag, unless it is an unresolved
// placeholder.
bool IZVTNSingle::isEqual(bool) { return m_element && m_element->isUR(); }

void IZVTNSingle::setIncluded(bool flag)
{
    // Computed before the base call, which may change the included state: true only when inclusion
    // is asked for and the node was not yet included.
    m_includeRequested = flag && !isIncluded();
    IZVTreeNode::setIncluded(flag);
}

IDObject* IZVTNSingle::copyElementToResult()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IZVOptionalHandler* handler = manager ? manager->getOptionalHandler() : nullptr;
    if (!handler) return nullptr;
    // The argument position tells the handler the side, with null for the absent one.
    return m_side == 0 ? handler->copyElementToResult(m_element, nullptr)
                       : handler->copyElementToResult(nullptr, m_element);
}

bool IZVTNSingle::agreesWithDecision(enumZVMergeSide& decision)
{
    // An excluded element speaks for the opposite side: a left one that is out implies TakeRight.
    // If the caller passed None, that side is adopted and handed back for further checks;
    // otherwise it must match.
    const enumZVMergeSide implied = toMergeSide(isIncluded() ? m_side : otherSide(m_side));
    if (decision == enumZVMergeSide::None) {
        decision = implied;
        return true;
    }
    return decision == implied;
}
