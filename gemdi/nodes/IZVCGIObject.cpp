/*
 * Gives graphic-item nodes, pair or one-sided, their shared decision handling and their access to
 * the merged diagram. A decision is checked by canTakeDecision, which refuses it while link
 * targets it needs are missing. applyDecisionHere then records it and passes it to children and
 * parent. The subclasses' createMergedElement uses the protected helpers here to clone, update or
 * remove the merged copy, and m_mergedElement and m_applied carry the outcome between calls.
 * mergeGraphically runs the whole sequence for one item while the manager's graphical-merge flag
 * is raised.
 */
#include "gemdi/nodes/IZVCGIObject.h"

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

// Being a plain global, it has to be lowered again after use, or later pairs would go on skipping
// updateMergedCopy.
bool g_itemAlreadyInMergedChart = false;

namespace {
constexpr unsigned kNeedsItemsSingle = 29017;
constexpr unsigned kNeedsItemsFromLeft = 29019;
constexpr unsigned kNeedsItemsFromRight = 29020;
constexpr unsigned kAndOthers = 49786;
constexpr std::size_t kMaxListed = 10;

CZeltaVineManager* manager() { return CZeltaVineManager::getGlobal(); }


// Replaces the first two "%s" of format in order; the inserted texts are never searched again.
std::string formatTwo(const std::string& format, const std::string& first, const std::string& second)
{
    std::string out;
    std::size_t from = 0;
    // Searching resumes in format behind the placeholder just replaced, so "%s needs %s" with
    // "A%s" and "B" gives "A%s needs B". With fewer than two placeholders the loop stops early and
    // the rest of format is copied as it stands.
    for (const std::string* value : {&first, &second}) {
        const std::size_t at = format.find("%s", from);
        if (at == std::string::npos) break;
        out.append(format, from, at - from).append(*value);
        from = at + 2;
    }
    return out.append(format, from);
}
// The items of execution occurrences come into the merged diagram with their message's item.
bool showsExecutionOccurrence(IZVCGIObject* graphic)
{
    IZVCmpObject item;
    graphic->getElement(item);
    // An item without a model object makes the cast yield null and so counts as not showing one.
    return dynamic_cast<IExecutionOccurrence*>(IZVCGIFacade::getModelObject(item.getObject())) != nullptr;
}
} // namespace

IZVCGIObject::IZVCGIObject(IZVTreeNode* parent, IDObject* baseGraphic)
    : IZVTreeNode(parent, IZVCmpObject()), m_baseGraphic(baseGraphic)
{
}

IZVCGIObject::~IZVCGIObject() = default;

void IZVCGIObject::setGraphicallyMergedElement(const IZVCmpObject& reference)
{
    IZVMergingGraphically::setGraphicallyMergedElement(reference);
    // Marking the node applied makes createMergedElement of an included item return this element
    // instead of cloning another. A null reference marks it as well, but leaves nothing to update.
    m_applied = true;
    m_mergedElement = reference.getObject();
    if (m_mergedElement) updateMergedElementAll(false, false, true, false);
}

bool IZVCGIObject::canMergeGraphicallyFrom(enumZVMergeSide)
{
    // The side plays no part at this level; the one-sided node narrows the answer to its own side.
    IZVCmpObject element;
    getElement(element);
    return m_graphicallyMergeable && IZVCGIFacade::isMergeableGraphic(element.getObject());
}

void IZVCGIObject::getSides(SZVCmpNode& out) const { out = SZVCmpNode(); }

void IZVCGIObject::prepareMergedElement(PackedObject* packed)
{
    // doBuildChildren calls this before it reads the handle lists, so the list named Children gets
    // no link nodes there. Nested items get their nodes from the separate nested-graphic builders.
    if (packed) packed->getNamesAndValuesHandles().remove(ZVStr::Children);
    IZVTreeNode::prepareMergedElement(packed);
}

std::string IZVCGIObject::getLabel() { return getName(); }

std::string IZVCGIObject::getName()
{
    std::string name;
    // Asks for the left name: a pair without a left item falls back to the right one, and a
    // one-sided node ignores the flag.
    getGraphicName(name, true);
    return name;
}

bool IZVCGIObject::isResolvable() { return !m_parent || m_parent->isResolvable(); }

void IZVCGIObject::addChild(std::unique_ptr<IZVTreeNode> child)
{
    // The raw pointer is taken first because child is empty after the move. The mergeable flag is
    // set before the base class receives the child, and registration comes last, when the child is
    // already in the tree.
    IZVTreeNode* added = child.get();
    IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(added);
    if (graphic) graphic->setGraphicallyMergeable(m_graphicallyMergeable);
    IZVTreeNode::addChild(std::move(child));
    // Nested items (execution occurrences on a lifeline) are listed with their elements too.
    if (graphic) registerGraphicNodeWithElements(added);
}

std::string IZVCGIObject::getMetaClassName()
{
    IZVCmpObject item;
    getElement(item);
    std::string text;
    IZVCGIFacade::getGraphicDescription(text, item.getObject());
    return text;
}

// ---- decisions

void IZVCGIObject::applyDecisionHere(enumZVMergeSide decision, bool flag)
{
    if (CZeltaVineManager* m = manager()) m->setMergeModified(true);
    // Reads m_resolved before it is set below. An automatic decision on a node already resolved
    // keeps the earlier mark, while a manual one (flag false) clears it in either case.
    if (!(flag && m_resolved)) m_decidedAutomatically = flag;
    clearPendingAttributes();
    m_resolved = true;
    // Stored before the children are told, because a one-sided child compares the decision it gets
    // with its parent's. The parent is told last, once the whole subtree has been visited.
    m_decision = decision;
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* node = it.first(); node; node = it.next()) node->setDecision(decision, flag);
    if (m_parent) m_parent->propagateDecisionUp(this);
}

void IZVCGIObject::setDecision(enumZVMergeSide decision, bool flag) { applyDecisionHere(decision, flag); }

std::string IZVCGIObject::refusalText(unsigned format, const std::string& label, const std::vector<std::string>& missing)
{
    std::string list;
    // Twelve missing items give ten bullet lines and then the closing line for the others; exactly
    // ten give no closing line.
    for (std::size_t i = 0; i < missing.size() && i < kMaxListed; ++i) list += "\n* " + missing[i];
    if (missing.size() > kMaxListed) list += "\n" + ZVSettingsAccess::loadResString(kAndOthers);
    return formatTwo(ZVSettingsAccess::loadResString(format), label, list);
}

bool IZVCGIObject::canTakeDecision(enumZVMergeSide decision, bool notify)
{
    if (decision == enumZVMergeSide::None) return true;
    if (!isPairNode() && decision != toMergeSide(getSide())) return true;   // an exclusion
    // The lambda maps a link target to its graphical-merge interface, and to null for a target
    // that is no graphic item or shows an execution occurrence, so that such targets are not
    // demanded by this decision.
    std::vector<std::string> missing = missingLinkTargets(this, decision, [](IZVTreeNode* target) {
        auto* graphic = dynamic_cast<IZVCGIObject*>(target);
        return graphic && !showsExecutionOccurrence(graphic) ? static_cast<IZVMergingGraphically*>(graphic) : nullptr;
    });
    if (missing.empty()) return true;
    // notify decides only whether the user sees the reason; the decision is refused either way.
    if (notify) {
        // A one-sided node gets here only with its own side, so one text serves both sides; a pair
        // names the side being taken.
        const unsigned format = !isPairNode()                              ? kNeedsItemsSingle
                                : decision == enumZVMergeSide::TakeLeft ? kNeedsItemsFromLeft
                                                                        : kNeedsItemsFromRight;
        notifyUserAndAsk(refusalText(format, getLabel(), missing), QlMB::IconWarning | QlMB::OK);
    }
    return false;
}

// ---- merged elements

IDObject* IZVCGIObject::cloneIntoMergedChart(IDObject* graphic)
{
    if (!graphic) return nullptr;
    IDObject* copy = IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(graphic));
    m_mergedElement = copy;
    // The copy takes over the source's id, so a search by id, such as the one the one-sided node
    // makes in a merged diagram, recognizes it. A failed clone leaves null in both records.
    if (copy) setElementId(copy, graphic->getId());
    setGraphicallyMergedObject(copy);
    return copy;
}

IDObject* IZVCGIObject::findMergedCounterpartOf(const IDObject* element)
{
    // The const_cast only satisfies the IZVCmpObject constructor. A null element, or one outside a
    // known diagram, is left to the base class lookup.
    IZVDiagramAbs* diagram = element ? IZVDiagramAbs::findForElement(IZVCmpObject(const_cast<IDObject*>(element))) : nullptr;
    return diagram ? diagram->findMergedCopy(element) : IZVMergingGraphically::findMergedCounterpartOf(element);
}

void IZVCGIObject::unmergeGraphic(IDObject* graphic)
{
    if (IZVDiagramAbs* diagram = IZVDiagramAbs::findForElement(IZVCmpObject(graphic))) {
        // While diagrams are copied or built the counterpart is looked up from the graphic; in
        // other phases the one already recorded is used.
        IDObject* counterpart = ZVMergePhase::copyingOrBuilding() ? bindToMergedCounterpart(IZVCmpObject(graphic), true)
                                                      : getGraphicallyMergedElement();
        // Deletes only a counterpart that belongs to the same diagram node, so an item of another
        // diagram stays. The diagram forgets the copy before it is deleted, while the pointer is
        // still valid.
        if (counterpart && IZVDiagramAbs::findForElement(IZVCmpObject(counterpart)) == diagram) {
            diagram->forgetMergedCopy(counterpart);
            IZVCGIFacade::deleteGraphic(counterpart);
        }
    }
    // Runs even when no diagram or counterpart was found, so no stale merge record remains.
    resetGraphicalMergeRecursive();
}

void IZVCGIObject::updateMergedCopy(std::uint32_t side)
{
    if (!m_mergedElement) return;
    CZeltaVineManager* m = manager();
    // Side 0 activates the left side, any other the right. This comes before the update so that
    // the values are written as seen from that side.
    if (m) m->activateSide(side == 0);
    updateMergedElementAll(true, false, false, false);
    setReadOnlyRecursive(m_mergedElement, false);
    // From here on the manager can lead from the merged element back to this node.
    if (m) m->registerNode(m_mergedElement, this);
}

IDObject* IZVCGIObject::mergeGraphically(enumZVMergeSide decision)
{
    CZeltaVineManager* m = manager();
    IZVCmpObject item;
    getElement(item);
    IZVDiagramAbs* diagram = IZVDiagramAbs::findForElement(item);
    IZVTreeNode* elementNode = nullptr;
    if (IDObject* shown = IZVCGIFacade::getModelObject(item.getObject()); shown && m) {
        // The decision is made on the node of the shown model element when that node can merge
        // graphically, otherwise on this item. For an interaction operand the operand's parent
        // node is tried instead.
        elementNode = m->findNode(IZVCmpObject(shown));
        if (elementNode && dynamic_cast<IInteractionOperand*>(elementNode->getNodeElement()))
            elementNode = elementNode->getParent();
    }
    IZVTreeNode* target = elementNode && IZVMergingGraphically::fromNode(elementNode) ? elementNode : this;
    // Only into a diagram being merged graphically, and only when the dependencies allow it.
    if (!diagram || !m || !diagram->isMergedGraphically()) return nullptr;
    bool applied = false;
    {
        // The braces limit how long the flag is raised: it covers the checks, the merge and
        // resetApplied, and is lowered before the result is read.
        CZVManagerFlagGuard guard(ZVManagerFlag::GraphicalMerge);
        // Both nodes must accept. When target is this node the second check is skipped, so the
        // user does not get the same refusal twice.
        if (target->canTakeDecision(decision, true) && (target == this || canTakeDecision(decision, true))) {
            m->setMergeModified(true);
            m->prepareMergeProject();
            target->decideAndApply(decision);
            m->reset();
            applied = true;
        }
        // Done after a refusal too, so the diagram can be applied again later.
        if (IZVTreeNode* diagramNode = diagram->getNode()) diagramNode->resetApplied();
    }
    // Returns this item's own merged element, even when the decision was applied through the
    // element's node.
    return applied ? getGraphicallyMergedElement() : nullptr;
}
