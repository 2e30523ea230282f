// Decisions and the merge of a pair node.
#include <typeinfo>

#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/merge/IZVAbstractMergePolicy.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/manager/IZVOptionalHandler.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/ZVMixedDecisionHolds.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/compare/ZVOwnedContents.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVModelQueries.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

// ---- decisions

void IZVTNDouble::setDecision(enumZVMergeSide decision, bool flag)
{
    // Only the two plain sides can be decided for a whole node; other values, such as
    // MergedAutomatically, are ignored without telling the parent.
    if (decision != enumZVMergeSide::TakeLeft && decision != enumZVMergeSide::TakeRight) return;
    {
        // A node that every child's decision recomputes does it once for the whole subtree:
        // each child's decision ends by telling this node, so the last one sees the end state.
        ZVMixedDecisionHolds::Scope hold(isDecidedByEveryChild() ? this : nullptr, decision);
        // The node and its links come first, then the children, each of which passes the decision
        // on to its own subtree.
        applyDecision(decision, flag);
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) child->setDecision(decision, flag);
        // Runs once, after the last child and still inside the scope, so it sees every child
        // decided.
        if (hold.release()) recomputeMixedDecisions(decision);
    }
    clearPendingChildren();
    // applyDecision may already have told the parent, but before the children were decided; this
    // call reports the final state.
    if (m_parent) m_parent->propagateDecisionUp(this);
}

// Decides this node alone: its rows and links, not its children. setDecision adds the children,
// while initDecision lets each child find its own decision.
void IZVTNDouble::applyDecision(enumZVMergeSide decision, bool flag)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeModified(true);
    m_decision = decision;
    // An automatic decision leaves the mark of an already resolved node as it is, so a choice made
    // by hand is not relabelled as automatic. A decision with flag false always clears the mark.
    if (!(flag && isResolved())) m_decidedAutomatically = flag;
    // Choices for single attributes end here, because all rows are about to show the same side.
    clearAttributeDecisions();
    m_modifications.ensureComputed();
    showSide(decision == enumZVMergeSide::TakeLeft);
    IZVChildrenIterator it(this, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* link = it.first(); link; link = it.next()) link->setDecision(decision, flag);
    clearPendingAttributes();
    m_resolved = true;
    if (m_parent && isResolved()) m_parent->propagateDecisionUp(this);
}

void IZVTNDouble::showSide(bool left)
{
    m_modifications.ensureComputed();
    CZVShownValues* shown = m_modifications.shown();
    if (!shown) return;
    // Bounded by both sizes, as the shown values and the rows can differ in length.
    for (std::size_t i = 0; i < shown->size() && i < m_rows->size(); ++i) shown->showSide(i, left);
}

void IZVTNDouble::initDecision(bool automatic, bool ignoreGraphics)
{
    m_included = true;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The status is computed only for an automatic start; otherwise the default side is taken
    // below.
    const SZVModification status = automatic ? getStatus(ignoreGraphics) : SZVModification();
    if (automatic && !status.is(enumZVDiffKind::None) && isMergeStatusOpen(status)) {
        // Value 1 means that the right side changed: base "a", left "a", right "b" takes right.
        // applyDecision is used instead of setDecision so that the children are not forced to this
        // side.
        applyDecision(status.value == 1 ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft, true);
        const auto* records = m_modifications.records();
        CZVShownValues* shown = m_modifications.shown();
        // The text merge needs all three values, so it runs only with a valid base whose values
        // are in the rows.
        if (manager && manager->isBaseAware() && records && m_base.isValid() && m_rows->hasBase() && shown) {
            // The copy: setting a decision may change the records.
            const std::vector<CZVAttrModifications::Record> both = *records;
            for (const auto& [index, record] : both) {
                if (!record.is(enumZVDiffKind::ModifiedBothNoConflict) &&
                    !record.is(enumZVDiffKind::ModifiedBothNoConflictMixed))
                    continue;
                const auto i = std::size_t(index);
                if (i >= m_rows->size() || i >= shown->size()) continue;
                const std::string& name = m_rows->name(i);
                if (!isIgnoredAttribute(name)) continue;
                std::string merged;
                // If the text merge fails, the row keeps the value of the side taken above.
                if (!manager->textMergeAttribute(name, m_rows->left(i), m_rows->right(i), m_rows->base(i), merged))
                    continue;
                shown->set(i, merged);
                // Has to follow applyDecision, which clears the decisions of single attributes and
                // shows one side in every row.
                setAttributeDecision(index, enumZVMergeSide::MergedAutomatically);
            }
        }
        IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next())
            ZVDecisionsAhead::initDecision(*child, automatic, ignoreGraphics);
    } else {
        // Nothing to decide automatically: the default side is shown, right when the diff order is
        // reversed and left otherwise, and the base class does the rest.
        const bool reverse = isReverseDiffOrder();
        m_decision = reverse ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft;
        m_modifications.ensureComputed();
        showSide(!reverse);
        IZVTreeNode::initDecision(automatic, ignoreGraphics);
    }
    // Last, so that it overrides the inclusion set at the start and whatever the base class did.
    if (m_left && m_right && m_left->isUR() && m_right->isUR()) m_included = false;
}

bool IZVTNDouble::agreesWithDecision(enumZVMergeSide& decision)
{
    m_modifications.ensureComputed();
    const auto* records = m_modifications.records();
    const CZVShownValues* shown = m_modifications.shown();
    // Without differing rows the node fits either side, and decision stays as the caller passed
    // it.
    if (!records || records->empty()) return true;
    for (const auto& record : *records) {
        const std::size_t i = std::size_t(record.first);
        // A value never shown is ignored; an empty side value that is shown counts as that side.
        if (!shown || i >= shown->size() || !shown->isSet(i)) continue;
        // The same decision variable goes through all rows, so one row that does not fit ends the
        // check.
        if (i >= m_rows->size() || !shownValueAgrees(shown->at(i), m_rows->left(i), m_rows->right(i), decision))
            return false;
    }
    return true;
}

// ---- merge

IDObject* IZVTNDouble::copyElementToResult()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IZVOptionalHandler* handler = manager ? manager->getOptionalHandler() : nullptr;
    return handler ? handler->copyElementToResult(m_left, m_right) : nullptr;
}

// Tests the exact class: any subclass answers false unless it overrides this method itself.
bool IZVTNDouble::mergesOnAnyThread() const { return typeid(*this) == typeid(IZVTNDouble); }

IDObject* IZVTNDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    // Without the claim this call must not build a second element; it returns what m_mergedElement
    // holds, which may be null.
    const MergeClaim claim(*this);
    if (!claim) return m_mergedElement;
    // From here on fixElementIds leaves this pair alone.
    m_applied = true;
    buildChildren();
    m_mergedElement = copyElementToResult();
    // A copy made by the optional handler is final: it is not registered with addUnit and does not
    // go through completeMerge.
    if (m_mergedElement) return m_mergedElement;
    if (ZVOwnedContents::isMergedWhole(m_left)) {
        // Its children have no nodes: the taken side's element comes whole, with all it owns.
        const bool left = m_decision != enumZVMergeSide::TakeRight;
        m_mergedElement = copyElementInOwnProject(left ? m_left : m_right);
        if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) {
            manager->activateSide(left);
            manager->addUnit(left, m_mergedElement);
        }
        return m_mergedElement;
    }

    auto* leftClass = qlCast<IClass>(m_left);
    if (leftClass && leftClass->name() == IPN::TopLevelClass) {
        // The top-level class is the default composite of the merged package.
        auto* package = m_parent ? qlCast<ISubsystem>(m_parent->getMergedElement()) : nullptr;
        // The composite belongs to the parent's merged package, so the parent must have been
        // merged before this node can use it.
        IClass* composite = package ? ZVModelQueries::defaultComposite(*package) : nullptr;
        if (!composite) {
            // Nothing was applied here, so the mark is taken back and the parent is merged first.
            // The return value is whatever m_mergedElement holds afterwards.
            m_applied = false;
            if (m_parent) m_parent->createMergedElement();
            return m_mergedElement;
        }
        m_mergedElement = composite;
    } else {
        if (!m_left) return nullptr;
        m_mergedElement = IObjectBrokerFacade::qlxString2Object(m_left->getUsrClassName());
        if (!m_mergedElement) return nullptr;
    }
    // The side whose id is shown decides where the unit is registered; activateSide comes first,
    // and both calls get the same side.
    const bool left = isLeftTaken();
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) {
        manager->activateSide(left);
        manager->addUnit(left, m_mergedElement);
    }
    completeMerge();
    return m_mergedElement;
}

void IZVTNDouble::completeMerge()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The two calls pass exactly opposite flags: a node whose policy reported no changed child
    // skips the first four and sets the last three in these modes. Without a policy
    // m_policyUnchanged is false and the second call applies.
    if (m_policyUnchanged && manager &&
        (manager->isMode(ZVManagerMode::RoundTrip) || manager->isMode(ZVManagerMode::MergeElementsAPI)))
        updateMergedElement(false, false, false, false, true, true, true);
    else
        updateMergedElement(true, true, true, true, false, false, false);
    IProject* mergeProject = manager ? manager->getMergeProject() : nullptr;
    // The sides exchange their ids only after the merged element has been written.
    if (mergeProject && mergeProject->getSwapGUIDsDuringMerge() && m_left && m_right) m_left->swapIds(*m_right);
}

void IZVTNDouble::fixElementIds()
{
    // A pair that was already merged is skipped together with its whole subtree.
    if (m_applied) return;
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) child->fixElementIds();
    fixOwnElementIds();
}

bool IZVTNDouble::ownElementIdsDiffer() const { return m_left && m_right && m_left->getID() != m_right->getID(); }

void IZVTNDouble::fixOwnElementIds()
{
    if (!ownElementIdsDiffer()) return;
    IProject* rightProject = m_right->GetMyProject();
    // With left id A and right id B: if an element in the right project already has A, it swaps
    // with the right element, which gets A while the other gets B. No id is used twice.
    if (IDObject* holder = rightProject ? rightProject->findById(m_left->getID()) : nullptr) {
        holder->swapIds(*m_right);
        return;
    }
    IProject* leftProject = m_left->GetMyProject();
    // Tried only when nothing in the right project holds the left id. Here the left element takes
    // the right id; if neither project has a holder, the ids stay different.
    if (IDObject* holder = leftProject ? leftProject->findById(m_right->getID()) : nullptr) holder->swapIds(*m_left);
}

void IZVTNDouble::mergeAggregates()
{
    IZVTreeNode::mergeAggregates();
    // Works on the order the base class has just produced; without a matcher that order stands.
    if (m_matcher) m_matcher->reorderMergedAggregates(m_children);
}

bool IZVTNDouble::setMergePolicy(IZVAbstractMergePolicy* policy)
{
    // Stored before the null test, so passing null removes an earlier policy.
    m_mergePolicy = policy;
    m_modifications.ensureComputed();
    if (!policy) return false;
    // Each beginNode is closed by endNode at the end, and the children's own pairs lie between
    // them, so a policy sees properly nested calls.
    policy->beginNode(this);
    m_included = !(m_left && m_right && m_left->isUR() && m_right->isUR());
    // The loops below go over links and children, which exist only after the build.
    buildChildren();

    if (CZVShownValues* shown = m_modifications.shown())
        for (std::size_t i = 0; i < shown->size() && i < m_rows->size(); ++i) {
            bool changedValue = false;
            std::string value;
            // When the policy chooses no value, the row falls back to its left value.
            if (policy->chooseAttributeValue(m_rows->name(i), std::string(m_rows->left(i)),
                                             std::string(m_rows->right(i)), m_left, m_right, changedValue, value))
                shown->set(i, value);
            else
                shown->showSide(i, true);
        }

    for (const CMapAssociations::Entry& entry : m_links.entries())
        for (const auto& link : entry.list) {
            SZVCmpNode ends;
            // The policy sees only the left and right ends; a link's base end is not handed on.
            link->getSides(ends);
            bool changedLink = false;
            link->setIncluded(policy->chooseLink(entry.name, ends.left.getObject(), ends.right.getObject(), m_left,
                                                 m_right, changedLink));
        }

    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const bool keepsUnchanged =
        manager && (manager->isMode(ZVManagerMode::RoundTrip) || manager->isMode(ZVManagerMode::MergeElementsAPI));
    bool changed = false;
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        bool childChanged = false;
        IDObject* childLeft = child->getLeftElement();
        IDObject* childRight = child->getRightElement();
        // Three outcomes: a chosen child is handled by the policy itself; an unchosen, unchanged
        // pair is kept with its left side in the two modes above; any other child is left out of
        // the merge.
        if (policy->chooseChild(childLeft, childRight, m_left, m_right, childChanged))
            child->setMergePolicy(policy);
        else if (!childChanged && childLeft && childRight && keepsUnchanged)
            child->setDecision(enumZVMergeSide::TakeLeft, false);
        else
            child->setIncluded(false);
        // Only changes of children count here; changed values and links do not affect
        // m_policyUnchanged, which completeMerge reads.
        changed = changed || childChanged;
    }
    m_policyUnchanged = !changed;
    // Without an optional handler the copy is null, and the policy is called with null.
    if (changed) policy->addElementToAdd(copyElementToResult());
    policy->endNode(this);
    return true;
}
