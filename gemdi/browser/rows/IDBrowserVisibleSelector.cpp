/*
 * Decides which tree nodes the browser shows and where navigation stops. The base filter rejects
 * nodes by their element, and each derived filter adds one condition of its own to that test.
 * Graphic items are the exception in the base test: the graphical flag alone decides, and create()
 * carries it from the old filter to the new one.
 */
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"

#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
// The element a filter judges: a link's target, else the node's own element.
IDObject* judgedElement(IZVTreeNode* node)
{
    // A link is judged by its target node's element, even when that is null; the target object
    // counts only when there is no target node.
    if (auto* link = dynamic_cast<IZVLinkNode*>(node)) {
        if (IZVTreeNode* target = link->getTargetNode()) {
            IZVCmpObject element;
            target->getElement(element);
            return element.getObject();
        }
        return link->getTargetObject();
    }
    IZVCmpObject element;
    node->getElement(element);
    return element.getObject();
}

bool isHiddenTopLevelClass(const IDObject* element)
{
    const auto* cls = qlCast<IClass>(element);
    // The name alone is not enough: the owner's metaclass must be exactly ISubsystem or IProfile,
    // so a class of that name inside another class stays visible.
    if (!cls || cls->getName() != IPN::TopLevelClass) return false;
    const IDObject* owner = cls->getOwner();
    if (!owner) return false;
    const std::string_view kind = owner->metaClass().name;
    return kind == "ISubsystem" || kind == "IProfile";
}
} // namespace

IDBrowserVisibleSelector::IDBrowserVisibleSelector(const IDBrowserVisibleSelector* previous)
    : m_graphical(previous && previous->m_graphical)
{
}

bool IDBrowserVisibleSelector::isVisible(IZVTreeNode* node)
{
    if (!node) return false;
    // Answered before the element is looked up, so a graphic item needs no judged element to be
    // shown.
    if (node->isGraphicItemNode()) return m_graphical;
    IDObject* element = judgedElement(node);
    if (!element || isPredefinedTypesPackage(element)) return false;
    if (isHiddenTopLevelClass(element)) return false;
    if (const auto* state = qlCast<IState>(element); state && state->getName() == "ROOT") return false;
    return !ZVBrowserContext::isHiddenInteractionElement(element, node->isLinkNode());
}

// The qualified call bypasses virtual dispatch. A derived filter that calls this gets the base
// visibility test, not its own isVisible, and adds its own status check.
bool IDBrowserVisibleSelector::isNavigationStop(IZVTreeNode* node) { return IDBrowserVisibleSelector::isVisible(node); }

std::unique_ptr<IDBrowserVisibleSelector> IDBrowserVisibleSelector::create(std::uint32_t number,
                                                                           const IDBrowserVisibleSelector* previous)
{
    switch (number) {
    case ZVBrowserFilter::Differences: return std::make_unique<IBrDiffSelector>(previous);
    case ZVBrowserFilter::Undecided: return std::make_unique<IBrDecidedSelector>(previous);
    case ZVBrowserFilter::InMerge: return std::make_unique<IBrInMergeSelector>(previous);
    case ZVBrowserFilter::Conflicts: return std::make_unique<IBrConflictSelector>(previous);
    // Takes All (0) as well as unknown numbers, so a stored value such as 7 shows everything
    // instead of failing.
    default: return std::make_unique<IDBrowserVisibleSelector>(previous);
    }
}

bool IBrDiffSelector::isVisible(IZVTreeNode* node)
{
    // The cached equality first: most nodes of a big comparison are equal.
    return node && !node->isEqual(ZVBrowserContext::ignoreGraphDiffs()) && IDBrowserVisibleSelector::isVisible(node);
}

bool IBrDiffSelector::isNavigationStop(IZVTreeNode* node)
{
    // Stops depend on the refreshed status, while isVisible depends on equality, so the two
    // answers are reached separately.
    return IDBrowserVisibleSelector::isNavigationStop(node) &&
           node->refreshStatus(ZVBrowserContext::ignoreGraphDiffs()).kind != enumZVDiffKind::None;
}

bool IBrConflictSelector::isVisible(IZVTreeNode* node)
{
    return node && !node->isAutoMergeable(ZVBrowserContext::ignoreGraphDiffs()) &&
           IDBrowserVisibleSelector::isVisible(node);
}

bool IBrConflictSelector::isNavigationStop(IZVTreeNode* node)
{
    if (!IDBrowserVisibleSelector::isNavigationStop(node)) return false;
    // Only these two kinds stop navigation; visibility asks isAutoMergeable instead.
    const enumZVDiffKind kind = node->refreshStatus(ZVBrowserContext::ignoreGraphDiffs()).kind;
    return kind == enumZVDiffKind::DeletedAndModified || kind == enumZVDiffKind::Conflict;
}

bool IBrDecidedSelector::isVisible(IZVTreeNode* node)
{
    // The base test must come first, since it rejects a null node before isResolved is called on
    // it.
    return IDBrowserVisibleSelector::isVisible(node) && !node->isResolved();
}

bool IBrInMergeSelector::isVisible(IZVTreeNode* node)
{
    return IDBrowserVisibleSelector::isVisible(node) && node->isIncluded();
}
