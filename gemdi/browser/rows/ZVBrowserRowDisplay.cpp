/*
 * Turns a node's comparison status and merge decision into icon numbers, and builds the status
 * line and tooltips from them and from string-table texts. The status line reuses both icon
 * functions, so its words match the icons they return, while the name tooltip reads the node's
 * state directly. decisionIcon() relies on two helpers: one finds nodes merged as a whole, the
 * other checks that nothing below is still open. The document's ignore flag is passed in for the
 * icons and fetched from the context for the status line.
 */
#include "gemdi/browser/rows/ZVBrowserRowDisplay.h"

#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/IZVCollaborationAggregateSingle.h"
#include "gemdi/res/ZVStringTable.h"

namespace {
// The result can be null; the graphical-merge test it is passed to answers false for null.
IDObject* elementOf(IZVTreeNode* node)
{
    IZVCmpObject element;
    node->getElement(element);
    return element.getObject();
}

// Such a node has no single side to show, so decisionIcon() gives it a merged icon instead of a
// left or right one. Mixed decisions count only once the node is resolved.
bool mergedAsWhole(IZVTreeNode* node)
{
    if (node->hasMixedDecisions() && node->isResolved()) return true;
    // An element of a diagram merged graphically (a lifeline, a message) is merged with its diagram.
    if ((dynamic_cast<IZVCollaborationAggregateSingle*>(node) || dynamic_cast<IZVCollaborationAggregateDouble*>(node)) &&
        ZVBrowserContext::isOwnerDiagramMergedGraphically(elementOf(node)))
        return true;
    if (!node->isInStatechart()) return false;
    // A link in a statechart also counts when its parent's element belongs to a graphically merged
    // diagram, even if the test on its own element fails.
    if (node->isLinkNode() && node->getParent() &&
        ZVBrowserContext::isOwnerDiagramMergedGraphically(elementOf(node->getParent())))
        return true;
    return ZVBrowserContext::isOwnerDiagramMergedGraphically(elementOf(node));
}

std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// Decided with everything below that has something to decide: a two-sided reference that does not
// differ needs no decision of its own.
bool decidedBelow(IZVTreeNode* node)
{
    if (node->isResolvedRecursive()) return true;
    // The node's own decision and its attributes must be settled before its links can make up for
    // a failed recursive check.
    if (!node->isResolved() || node->hasPendingAttributes()) return false;
    IZVChildrenIterator it(node, IZVChildrenIterator::LinksOnly);
    // Only two-sided links that are equal are skipped. A one-sided link, or a pair that differs,
    // must be resolved all the way down. Passing false keeps graphical differences in the
    // comparison, whatever the document's flag says.
    for (IZVTreeNode* link = it.first(); link; link = it.next())
        if (!(link->isPairNode() && link->isEqual(false)) && !link->isResolvedRecursive()) return false;
    return true;
}
} // namespace

namespace ZVBrowserRowDisplay {
int differenceIcon(IZVTreeNode* node, bool ignore)
{
    using namespace ZVBrowserIcon;
    // The status is refreshed with the caller's flag first, so the icon follows the current
    // setting.
    const SZVModification status = node->refreshStatus(ignore);
    const bool left = status.value == 0;
    switch (status.kind) {
    // A node with no change of its own that is still not equal has its differences further down,
    // hence the nested icon.
    case enumZVDiffKind::None: return node->isEqual(ignore) ? None : NestedDifferences;
    case enumZVDiffKind::Added: return left ? AddedLeft : AddedRight;
    case enumZVDiffKind::Deleted: return left ? DeletedLeft : DeletedRight;
    case enumZVDiffKind::Modified: return left ? ModifiedLeft : ModifiedRight;
    case enumZVDiffKind::ModifiedBothNoConflict:
    case enumZVDiffKind::ModifiedBothNoConflictMixed: return ModifiedBothNoConflict;
    case enumZVDiffKind::DeletedAndModified: return left ? DeletedLeftModifiedRight : ModifiedLeftDeletedRight;
    case enumZVDiffKind::Conflict: return ModifiedBoth;
    }
    return None;
}

// The order of the tests matters: a node merged as a whole is recognised before the check for open
// decisions below it, and a side is chosen only after both. Without a difference there is nothing
// to decide, so no icon is shown.
int decisionIcon(IZVTreeNode* node, bool ignore)
{
    using namespace ZVBrowserIcon;
    if (!ZVBrowserContext::isMergeStarted()) return None;
    if (node->refreshStatus(ignore).kind == enumZVDiffKind::None) return None;
    const bool automatic = node->isDecidedAutomatically();
    if (mergedAsWhole(node)) return automatic ? MergedAutomatically : MergedManually;
    if (!decidedBelow(node)) return Undecided;
    const bool right = node->getSide() == 1;
    // A one-sided element is either included or excluded, and the icon names the side it exists
    // on. For example, a right-only element excluded by hand gives ManualExcludedRight (18).
    if (!node->isPairNode()) {
        if (node->isIncluded())
            return automatic ? (right ? AutoIncludedRight : AutoIncludedLeft)
                             : (right ? ManualIncludedRight : ManualIncludedLeft);
        return automatic ? (right ? AutoExcludedRight : AutoExcludedLeft)
                         : (right ? ManualExcludedRight : ManualExcludedLeft);
    }
    // For a pair the icon names the side that was taken, using the included icons; getSide() plays
    // no part here.
    switch (node->getMergeDecision()) {
    case enumZVMergeSide::TakeLeft: return automatic ? AutoIncludedLeft : ManualIncludedLeft;
    case enumZVMergeSide::TakeRight: return automatic ? AutoIncludedRight : ManualIncludedRight;
    default: return None;
    }
}

std::string statusLine(IBrNode* row, bool mergeColumnShown)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node) return {};
    std::string line = node->getLabel();
    const bool ignore = ZVBrowserContext::ignoreGraphDiffs();
    // The difference text is added only in a base-aware comparison, as in "label *** difference
    // *** decision"; a two-way one goes from the label straight to the decision.
    if (ZVBrowserContext::isBaseAware()) {
        const int icon = differenceIcon(node, ignore);
        if (icon >= 0) line += " *** " + ZVBrowserIcon::text(icon);
        else if (node->isEqual(ignore)) line += " *** " + text(28052);
    }
    if (mergeColumnShown) {
        // An icon of -1 yields an empty text, so no separator is left hanging at the end.
        const std::string decision = ZVBrowserIcon::text(decisionIcon(node, ignore));
        if (!decision.empty()) line += " *** " + decision;
    }
    return line;
}

std::string nameToolTip(IBrNode* row, bool mergeColumnShown)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || ZVBrowserContext::isBaseAware()) return {};
    std::string tip;
    // Equality is tested first because an equal row may also be a pair; getSide() matters only for
    // elements without a partner.
    if (row->isEqual()) tip = text(28063);
    else if (node->isPairNode()) tip = text(28064);
    else tip = text(node->getSide() == 1 ? 28066 : 28065);
    if (mergeColumnShown) {
        unsigned id;
        // An unresolved node gets its own text before the decision or inclusion is looked at.
        if (!node->isResolved()) id = 28071;
        else if (node->isPairNode()) id = node->getMergeDecision() == enumZVMergeSide::TakeLeft ? 28067 : 28068;
        else id = node->isIncluded() ? 28069 : 28070;
        tip += " " + text(id);
    }
    return tip;
}

std::string headerToolTip(IZVTreeNode* root)
{
    CZeltaVineManager* manager = ZVBrowserContext::manager();
    if (!root || !manager) return {};
    // Only a GUI manager can supply captions; with another manager the cast gives null and fixed
    // texts 28060 to 28062 stand in for left, right and base.
    CZeltaVineGUIManager* gui = dynamic_cast<CZeltaVineGUIManager*>(manager);
    auto caption = [&](int side) -> std::string {
        if (gui) return side == 0 ? gui->getLeftCaption() : side == 1 ? gui->getRightCaption() : gui->getBaseCaption();
        return text(side == 0 ? 28060 : side == 1 ? 28061 : 28062);
    };
    auto fileOf = [&](const IDObject* element) {
        std::string name;
        manager->getElementFileName(name, element);
        return name;
    };
    std::string tip = caption(0) + ": " + fileOf(root->getLeftElement()) + "\n" + caption(1) + ": " +
                      fileOf(root->getRightElement());
    // The base line is added only when there is a base to name, so a two-way tooltip has two lines
    // and a base-aware one three.
    if (manager->isBaseAware()) {
        IZVCmpObject base;
        root->getBaseObject(base);
        tip += "\n" + caption(2) + ": " + fileOf(base.getObject());
    }
    return tip;
}
} // namespace ZVBrowserRowDisplay
