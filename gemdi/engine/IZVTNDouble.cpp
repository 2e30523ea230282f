/*
 * Compares an element present on both sides and spreads a merge decision through its subtree.
 * buildChildren turns matched aggregates into child nodes and references into link nodes. isEqual
 * combines the node's own attribute records with the answers of those nodes, getStatus builds on
 * it and weighs the changes against the base, and both cache their results. setDecision works
 * downwards: applyDecision settles this node's shown values and links, then the children receive
 * the same decision.
 */
#include "gemdi/engine/IZVTNDouble.h"

#include "gemdi/engine/CZeltaVineManager.h"
#include "gemdi/engine/IZVChildrenIterator.h"
#include "gemdi/engine/SZVCmpNode.h"
#include "gemdi/engine/ZVChildMatching.h"
#include "gemdi/engine/ZVEngineUtils.h"
#include "gemdi/engine/ZVStrings.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"
#include "platform/repository/Metaclasses.h"

IZVTNDouble::IZVTNDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTreeNode(parent, IZVCmpObject(baseElement)), m_left(left), m_right(right)
{
    m_attributeNames = std::make_unique<std::vector<std::string>>();
    m_included = true;
    m_resolved = true;
    if (dynamic_cast<IClass*>(left)) {
        updateDerivedBehavior(left);
        updateDerivedBehavior(right);
        updateDerivedBehavior(baseElement);
    }
}

IZVTNDouble::~IZVTNDouble() = default;

IDObject* IZVTNDouble::createMergedElement()
{
    // Applying a matched pair into the merge comes with the merge decisions.
    return nullptr;
}

void IZVTNDouble::getSides(SZVCmpNode& out) const
{
    out.base = m_base;
    out.left = IZVCmpObject(m_left);
    out.right = IZVCmpObject(m_right);
}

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
        // Without a usable base it cannot be told which side changed, so attribute records of this
        // node make a conflict. A difference that lies only in children or links leaves the
        // default status.
        if (!manager || !manager->isBaseAware() || !m_base.isValid()) {
            if (hasRecords) status.kind = enumZVDiffKind::Conflict;
        } else {
            combineAttributeRecords(status);
            // Children are asked only while the attribute records leave the outcome open.
            if (isMergeStatusOpen(status)) combineChildrenStatus(status, ignoreGraphics, true);
        }
    }
    cache.value = status;
    cache.computed = true;
    return status;
}

void IZVTNDouble::refreshShownValue(const std::string&, IDObject*)
{
    // Rows are read from the elements' attribute access once the attribute comparison is in.
}

void IZVTNDouble::notifyParentChanged()
{
    // With nothing cached there is nothing to drop, and the base class notification is skipped
    // too. Otherwise the flag is cleared before notifying, so a node that asks again in response
    // gets a fresh comparison.
    if (!m_equalComputed) return;
    m_equalComputed = false;
    m_equalIgnoringNothing = false;
    m_equalWithFlag = false;
    IZVTreeNode::notifyParentChanged();
}

void IZVTNDouble::setDecision(enumZVMergeSide decision, bool flag)
{
    if (decision != enumZVMergeSide::TakeLeft && decision != enumZVMergeSide::TakeRight) return;
    applyDecision(decision, flag);
    // Links are left out because applyDecision has already passed the decision to them.
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) child->setDecision(decision, flag);
    clearPendingChildren();
}

void IZVTNDouble::applyDecision(enumZVMergeSide decision, bool flag)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    m_decision = decision;
    // An automatic decision on a node that is already resolved keeps the earlier mark, so a manual
    // choice stays recorded as manual; a manual decision writes false in either case. The test
    // reads the resolved state, so it must come before m_resolved is set below.
    if (!(flag && isResolved())) m_decidedAutomatically = flag;
    m_attributeDecisions.reset();
    if (std::vector<std::string>* shown = m_modifications.shownValues()) {
        const auto& source = decision == enumZVMergeSide::TakeLeft ? m_leftValues : m_rightValues;
        for (std::size_t i = 0; i < shown->size() && i < source.size(); ++i) (*shown)[i] = source[i];
    }
    IZVChildrenIterator it(this, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* link = it.first(); link; link = it.next()) link->setDecision(decision, flag);
    clearPendingAttributes();
    m_resolved = true;
}

bool IZVTNDouble::acceptChild(IDObject*) { return true; }
bool IZVTNDouble::isIgnoredAttribute(const std::string&) { return false; }
bool IZVTNDouble::isOrderAttribute(const std::string&) { return false; }

void IZVTNDouble::buildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    for (const SZVCmpNode& match : ZVChildMatching::matchAggregates(m_left, m_right, m_base.getObject())) {
        // A rejected match gets no node, so its subtree stays out of equality, status and
        // decisions.
        if (!acceptChild(match.getPresentElement())) continue;
        if (std::unique_ptr<IZVTreeNode> child = manager->createNode(match, this))
            attachToParent(std::move(child), *this);
    }
    markDifferingChildrenPending();
    buildReferenceNodes();
}

void IZVTNDouble::buildReferenceNodes()
{
    static const AttrKey ownerKey = attrKey(ZVStr::OwnerHandle);
    IDObject* base = m_base.getObject();
    if (m_left)
        for (const SRefList& refs : m_left->references()) {
            if (refs.key == ownerKey) continue;
            const std::vector<IHandle>* right = m_right ? m_right->findRefs(refs.key) : nullptr;
            const std::vector<IHandle>* baseHandles = base ? base->findRefs(refs.key) : nullptr;
            buildLinkNodes(attrKeyName(refs.key), &refs.handles, right, baseHandles);
        }
    if (m_right)
        for (const SRefList& refs : m_right->references()) {
            // Keys the left has too were handled in the loop above; taking them again would give
            // duplicate link nodes. What remains is on the right only, hence side 1.
            if (refs.key == ownerKey || (m_left && m_left->findRefs(refs.key))) continue;
            const std::vector<IHandle>* baseHandles = base ? base->findRefs(refs.key) : nullptr;
            buildOneSidedLinkNodes(attrKeyName(refs.key), &refs.handles, 1, baseHandles);
        }
}

std::string IZVTNDouble::getLabel()
{
    std::string label = m_left ? m_left->getDisplayUsrClassName() : std::string();
    label += ' ';
    auto* leftNamed = dynamic_cast<INObject*>(m_left);
    auto* rightNamed = dynamic_cast<INObject*>(m_right);
    const std::string& leftName = leftNamed ? leftNamed->name() : std::string();
    label += leftName;
    // A second name appears only when it differs: "A" and "B" give "A : B" after the class name,
    // equal names give one.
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
    // One pass fills both answers. Attribute records of this node make both false at once, and
    // then no child is asked. A child that is unequal only while graphics count clears equal but
    // not equalWithFlag, so the loop goes on until both are false or the nodes run out.
    if (!m_equalComputed) {
        m_modifications.ensureComputed();
        bool equal = m_modifications.empty();
        bool equalWithFlag = equal;
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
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

bool IZVTNDouble::agreesWithDecision(enumZVMergeSide& decision)
{
    m_modifications.ensureComputed();
    const auto* records = m_modifications.records();
    const std::vector<std::string>* shown = m_modifications.shownValues();
    if (!records || records->empty()) return true;
    for (const auto& record : *records) {
        const std::size_t i = std::size_t(record.first);
        const std::string* value = (shown && i < shown->size()) ? &(*shown)[i] : nullptr;
        // An empty shown value points to no side and is passed over.
        if (!value || value->empty()) continue;
        enumZVMergeSide implied;
        if (i < m_leftValues.size() && *value == m_leftValues[i])
            implied = enumZVMergeSide::TakeLeft;
        else if (i < m_rightValues.size() && *value == m_rightValues[i])
            implied = enumZVMergeSide::TakeRight;
        else
            return false;
        // The first usable record fixes the side when the caller passed None, and later ones must
        // match it. Example: shown "a" with left "a" and right "b" sets TakeLeft; a next record
        // showing "d" with left "c" and right "d" implies TakeRight and gives false, with decision
        // still at TakeLeft.
        if (decision == enumZVMergeSide::None)
            decision = implied;
        else if (decision != implied)
            return false;
    }
    return true;
}

int IZVTNDouble::getShownSide(std::string_view name)
{
    m_modifications.ensureComputed();
    const int index = findAttributeIndex(name);
    const std::vector<std::string>* shown = m_modifications.shownValues();
    if (index < 0 || !shown || std::size_t(index) >= shown->size()) return 0;
    const std::string& value = (*shown)[std::size_t(index)];
    if (value.empty()) return 0;
    // Left is tested first, so a value that is equal on both sides reports 1.
    if (std::size_t(index) < m_leftValues.size() && value == m_leftValues[std::size_t(index)]) return 1;
    if (std::size_t(index) < m_rightValues.size() && value == m_rightValues[std::size_t(index)]) return 2;
    return 0;
}

bool IZVTNDouble::hasNoModifications()
{
    // Differences in children or links do not count here, unlike in isEqual.
    m_modifications.ensureComputed();
    return m_modifications.empty();
}
