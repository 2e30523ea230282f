/*
 * Turns the browser rows below a diagram row into a flat list of items with left, right and base
 * sides, then uses it to colour differences in the open views and to walk through them. The
 * constructor resolves the diagrams and fills the list; views are looked up again on each use, so
 * later opened or closed ones are noticed. GoTo selects the current item and either marks it at
 * once or sets a counter that calls to BlinkStep run down. Walking and marking share the list, the
 * current index and the ignore-graphical flag, and the index counts only while m_hasCurrent is
 * set.
 */
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrFolderZVStub.h"
#include "gemdi/browser/rows/IBrInvisibleNode.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/diagrams/marker/IZVMarkerViews.h"
#include "gemdi/diagrams/marker/ZVDiagramLinkItems.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CWaitCursor.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {

constexpr unsigned kNoMoreDifferences = 28005;
constexpr unsigned kNoDifferences = 28006;

IVeryAbsDiagram* diagramOf(IDObject* element)
{
    return dynamic_cast<IVeryAbsDiagram*>(IZVDiagramAbs::getDiagramOf(element));
}

// The rows whose items are collected, with everything below them.
bool isCollectedRow(IBrNode* row)
{
    if (dynamic_cast<IBrSingle*>(row) || dynamic_cast<IBrDouble*>(row) || dynamic_cast<IBrFolder*>(row)) return true;
    // Tested before the node, so an invisible or link row stays out even when its node is a
    // graphic item.
    if (dynamic_cast<IBrInvisibleNode*>(row) || dynamic_cast<IBrLinkNode*>(row)) return false;
    // The graphic-item rows.
    return dynamic_cast<IZVCGIObject*>(row->getTreeNode()) != nullptr;
}

void notifyDiagramMessage(unsigned id) { notifyUserAndAsk(ZVStringTable::get(id), QlMB::IconInformation, 0, 2); }

} // namespace

CZVDiagramMarker::CZVDiagramMarker(IBrNode* row, bool ignoreGraphical)
    : m_ignoreGraphical(ignoreGraphical), m_synchronizedScrolling(ZVSettings::GetSynchronizedScrolling()), m_row(row),
      m_manager(CZeltaVineManager::getGlobal())
{
    m_node = row ? row->getTreeNode() : nullptr;
    // Only a pair node supplies the diagrams; the items are collected for other nodes too.
    if (auto* pair = dynamic_cast<IZVTNDouble*>(m_node)) {
        m_leftDiagram = diagramOf(pair->getLeftElement());
        m_rightDiagram = diagramOf(pair->getRightElement());
        IZVCmpObject base;
        pair->getBaseObject(base);
        m_baseDiagram = diagramOf(base.resolveObject(m_manager ? m_manager->getBaseProject() : nullptr));
    }
    if (!row) return;
    CWaitCursor wait;
    row->expand();
    // The walk starts at the children, so the diagram row itself never becomes an item.
    for (const auto& child : row->getChildren()) CollectItems(child.get());
    // Runs on the complete list and before any position in it is remembered: m_current is a plain
    // index, which a later change to the list would shift.
    ZVDiagramLinkItems::CombineLinkItems(m_items);
}

CZVDiagramMarker::~CZVDiagramMarker() = default;

IDObject* CZVDiagramMarker::GetLeftDiagram() const { return m_leftDiagram; }
IDObject* CZVDiagramMarker::GetRightDiagram() const { return m_rightDiagram; }
IDObject* CZVDiagramMarker::GetBaseDiagram() const { return m_baseDiagram; }

// --- collecting

bool CZVDiagramMarker::IsPairUnchanged(IZVTreeNode* node, bool ignoreGraphical)
{
    // A null node counts as changed. A pair whose own status shows no difference can still fail
    // below, when one of its children or links is not a pair.
    if (!node || node->refreshStatus(ignoreGraphical).kind != enumZVDiffKind::None) return false;
    IZVChildrenIterator children(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = children.first(); child; child = children.next())
        if (!child->isPairNode()) return false;
    return true;
}

// Adds a row's item before those of its children, so the list follows the rows from top to bottom
// and the walk visits differences in that order. A row that is not collected cuts off its whole
// branch.
void CZVDiagramMarker::CollectItems(IBrNode* row)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || !isCollectedRow(row)) return;
    SDiagramItem item;
    IZVCmpObject base;
    node->getBaseObject(base);
    if (auto* graphicPair = dynamic_cast<IZVCGIObjectDouble*>(node)) {
        item.left = graphicPair->getLeftGraphic();
        item.right = graphicPair->getRightGraphic();
        item.base = graphicPair->getBaseGraphic();
        item.differsGraphically = !node->isEqual(false);
        item.differsInModel = !node->isEqual(true);
        item.nestedOnly = graphicPair->isStateUnmodified();
        m_items.push_back(item);
    } else if (auto* graphic = dynamic_cast<IZVCGIObjectSingle*>(node)) {
        (graphic->getSide() == 1 ? item.right : item.left) = graphic->getGraphic();
        // Side 1 fills the right and any other side the left, while the opposite one is left
        // alone. GetItemColors recognises one-sided items by that gap.
        item.base = graphic->getBaseGraphic();
        item.differsGraphically = !node->isEqual(false);
        item.differsInModel = !node->isEqual(true);
        m_items.push_back(item);
    } else if (auto* single = dynamic_cast<IZVTNSingle*>(node)) {
        (single->getSide() == 1 ? item.right : item.left) = single->getObject();
        item.base = base.getObject();
        // An element on one side only differs in both senses, so it is counted even while
        // graphical differences are ignored.
        item.differsGraphically = item.differsInModel = true;
        m_items.push_back(item);
    } else if (auto* pair = dynamic_cast<IZVTNDouble*>(node)) {
        item.left = pair->getLeftElement();
        item.right = pair->getRightElement();
        item.base = base.getObject();
        // If the pair is unchanged only when graphics are ignored, this gives true and the next
        // line false, so the item counts only while m_ignoreGraphical is off.
        item.differsGraphically = !IsPairUnchanged(node, false);
        item.differsInModel = !IsPairUnchanged(node, true);
        item.nestedOnly = pair->hasNoModifications();
        m_items.push_back(item);
    } else if (!dynamic_cast<IBrFolderZVStub*>(node)) {
        // Ends the branch for any other node. A stub folder gets past this: it adds no item, but
        // its children are still collected.
        return;
    }
    row->expand();
    for (const auto& child : row->getChildren()) CollectItems(child.get());
}

// --- views

IZVMarkedView* CZVDiagramMarker::ViewOf(IVeryAbsDiagram* diagram) const
{
    IZVMarkerViews* views = IZVMarkerViews::Instance();
    return views && diagram ? views->FindView(diagram) : nullptr;
}

IZVMarkedView* CZVDiagramMarker::GetLeftView() { return ViewOf(m_leftDiagram); }
IZVMarkedView* CZVDiagramMarker::GetRightView() { return ViewOf(m_rightDiagram); }
IZVMarkedView* CZVDiagramMarker::GetBaseView() { return m_baseDiagram ? ViewOf(m_baseDiagram) : nullptr; }

// The merged diagram is asked from the node on each call. Its view joins the synchronised
// scrolling but is neither marked by MarkDifferences nor counted by HasOpenView.
IZVMarkedView* CZVDiagramMarker::GetMergeView()
{
    auto* diagram = dynamic_cast<IZVDiagramAbsDouble*>(m_node);
    IZVMarkerViews* views = IZVMarkerViews::Instance();
    IDObject* merged = diagram ? diagram->getMergedDiagram() : nullptr;
    return views && merged ? views->FindView(merged) : nullptr;
}

bool CZVDiagramMarker::HasOpenView() const
{
    return ViewOf(m_leftDiagram) || ViewOf(m_rightDiagram) || (m_baseDiagram && ViewOf(m_baseDiagram));
}

// --- colours and marking

bool CZVDiagramMarker::IsItemCounted(const SDiagramItem& item) const
{
    // Colouring and walking both go through this test, so the walk passes over a two-sided item
    // that is painted as equal.
    return item.differsInModel || (item.differsGraphically && !m_ignoreGraphical);
}

void CZVDiagramMarker::GetItemColors(const SDiagramItem& item, std::uint32_t& left, std::uint32_t& right) const
{
    // One-sided items are decided before IsItemCounted is asked, so they get their colour whatever
    // the ignore flag says. The side without an element keeps the no-difference colour.
    left = right = ZVSettings::GetNoDiffColor();
    if (!item.left) {
        right = ZVSettings::GetRightOnlyColor();
    } else if (!item.right) {
        left = ZVSettings::GetLeftOnlyColor();
    } else if (IsItemCounted(item)) {
        // Comes before the nested test, so a combined link is coloured as two one-sided elements
        // even if nestedOnly is set.
        if (item.combinedLink) {
            left = ZVSettings::GetLeftOnlyColor();
            right = ZVSettings::GetRightOnlyColor();
        } else if (item.nestedOnly) {
            left = right = ZVSettings::GetGraphicNestedStateDiffColor();
        } else {
            left = right = ZVSettings::GetDiffColor();
        }
    }
}

// With currentOnly the current item is marked over what is already there; otherwise all marks are
// cleared and the whole list is painted again.
void CZVDiagramMarker::MarkDifferences(bool currentOnly, bool showViews)
{
    IZVMarkedView* left = GetLeftView();
    IZVMarkedView* right = GetRightView();
    IZVMarkedView* base = GetBaseView();
    IZVMarkedView* const views[] = {left, right, base};
    const int lineStyle = ZVSettings::GetInheritedLineStyle();
    const std::uint32_t noDiff = ZVSettings::GetNoDiffColor();
    if (showViews)
        for (IZVMarkedView* view : views)
            if (view) view->ShowFrame();
    auto mark = [&](const SDiagramItem& item, bool current, bool blink, std::uint32_t leftColour,
                    std::uint32_t rightColour) {
        if (left && item.left) left->MarkElementForZeltaVine(item.left, current, blink, m_highlight, leftColour, lineStyle);
        if (right && item.right)
            right->MarkElementForZeltaVine(item.right, current, blink, m_highlight, rightColour, lineStyle);
        // The base never takes a difference colour; it only shows where the item lies.
        if (base && item.base) base->MarkElementForZeltaVine(item.base, current, blink, m_highlight, noDiff, lineStyle);
    };
    if (!currentOnly) {
        for (IZVMarkedView* view : views)
            if (view) view->ClearDiffMarksAndSelections();
        // With highlighting off, the clearing above is the whole job.
        if (m_highlight)
            for (const SDiagramItem& item : m_items) {
                std::uint32_t leftColour = 0, rightColour = 0;
                GetItemColors(item, leftColour, rightColour);
                mark(item, false, false, leftColour, rightColour);
            }
    } else if (m_hasCurrent) {
        const SDiagramItem& item = m_items[m_current];
        std::uint32_t leftColour = 0, rightColour = 0;
        if (m_highlight) GetItemColors(item, leftColour, rightColour);
        // Blink is on for even counters above zero, so a countdown of 4, 3, 2, 1 draws on, off,
        // on, off.
        mark(item, true, m_blinkCounter > 0 && m_blinkCounter % 2 == 0, leftColour, rightColour);
    }
    for (IZVMarkedView* view : views)
        if (view) view->refreshCGEView(false);
}

// --- walking and blinking

bool CZVDiagramMarker::FindCounted(std::size_t from, bool forwards)
{
    // Walking backwards, --i at 0 wraps to the largest value, which fails the size test and ends
    // the loop. When nothing is found, m_current keeps its value.
    for (std::size_t i = from; i < m_items.size(); forwards ? ++i : --i)
        if (IsItemCounted(m_items[i])) {
            m_current = i;
            return true;
        }
    return false;
}

bool CZVDiagramMarker::GoTo(Move move, bool showMessage)
{
    // Must come before the search changes m_current, so that the item being left is the one
    // redrawn without blinking.
    StopBlinking(true);
    // Without a current item Next and Previous start from an end of the list, and a failure then
    // reports that there are no differences instead of no more.
    if (move == Move::Next && !m_hasCurrent) move = Move::First;
    if (move == Move::Previous && !m_hasCurrent) move = Move::Last;
    bool found = false;
    switch (move) {
    case Move::First: found = FindCounted(0, true); break;
    case Move::Last: found = !m_items.empty() && FindCounted(m_items.size() - 1, false); break;
    // On the last item the start equals the list size, so the search ends at once: with 5 items
    // and current 4 it starts at 5.
    case Move::Next: found = FindCounted(m_current + 1, true); break;
    case Move::Previous: found = m_current > 0 && FindCounted(m_current - 1, false); break;
    }
    // Running off either end drops the current item, so another Next starts again at the first
    // difference and another Previous at the last.
    m_hasCurrent = found;
    if (!found) {
        if (showMessage)
            notifyDiagramMessage(move == Move::First || move == Move::Last ? kNoDifferences : kNoMoreDifferences);
        return false;
    }
    // True means that blinking was started, not merely that a difference was found: an item marked
    // at once also gives false.
    return StartBlinking();
}

bool CZVDiagramMarker::GoToFirstDifference(bool showMessage) { return GoTo(Move::First, showMessage); }
bool CZVDiagramMarker::GoToNextDifference(bool showMessage) { return GoTo(Move::Next, showMessage); }
bool CZVDiagramMarker::GoToPreviousDifference(bool showMessage) { return GoTo(Move::Previous, showMessage); }
bool CZVDiagramMarker::GoToLastDifference(bool showMessage) { return GoTo(Move::Last, showMessage); }

bool CZVDiagramMarker::StartBlinking()
{
    if (!m_hasCurrent) return false;
    if (ZVSettings::GetBlinkWalkingThroughDiffs()) {
        // Nothing is drawn yet. Four calls to BlinkStep follow from this value, and the fourth
        // returns true.
        m_blinkCounter = 4;
        return true;
    }
    MarkDifferences(true, true);
    return false;
}

void CZVDiagramMarker::StopBlinking(bool showViews)
{
    if (!m_hasCurrent || m_blinkCounter == 0) return;
    // An odd counter makes MarkDifferences draw the item without blink, so it is not left in the
    // blinking state. The counter then goes to 0, and further calls do nothing.
    m_blinkCounter = 1;
    MarkDifferences(true, showViews);
    m_blinkCounter = 0;
}

bool CZVDiagramMarker::BlinkStep(bool showViews)
{
    CZVCurrentManagerGuard current(m_manager);
    MarkDifferences(true, showViews);
    // Counted down after drawing, so the last step is drawn with 1, the steady state. With the
    // counter already at 0 the item is still redrawn and the answer is true.
    if (m_blinkCounter > 0) --m_blinkCounter;
    return m_blinkCounter == 0;
}

void CZVDiagramMarker::ToggleHighlight()
{
    // The blinking ends under the old highlight setting, before the full repaint with the new one.
    // The current item is kept, so the walk goes on from there.
    StopBlinking(true);
    m_highlight = !m_highlight;
    MarkDifferences(false, true);
}

void CZVDiagramMarker::SetIgnoreGraphicalDifferences(bool ignore)
{
    // Has to precede the reset of m_hasCurrent: without a current item StopBlinking returns early
    // and would leave the counter running.
    StopBlinking(false);
    // The new flag changes which items count, so the walk starts afresh from an end of the list.
    m_hasCurrent = false;
    m_ignoreGraphical = ignore;
    MarkDifferences(false, false);
}

// --- synchronised scrolling

void CZVDiagramMarker::ConnectViewPortSynchronizer()
{
    // The synchronizer is made once and kept, even while synchronised scrolling is off; in that
    // case no view is added to it.
    if (!m_synchronizer) {
        IZVMarkerViews* views = IZVMarkerViews::Instance();
        m_synchronizer = views ? views->MakeSynchronizer() : nullptr;
        if (!m_synchronizer) return;
        m_synchronizer->SyncZoom(true);
        m_synchronizer->SyncHScroll(true);
        m_synchronizer->SyncVScroll(true);
        m_synchronizer->SyncDestroy(true);
    }
    if (!m_synchronizedScrolling) return;
    // Only views open at this moment are added, so a view opened later needs another call.
    for (IZVMarkedView* view : {GetLeftView(), GetRightView(), GetBaseView(), GetMergeView()})
        if (view) m_synchronizer->AddView(view);
}

void CZVDiagramMarker::ToggleSynchronizedScrolling()
{
    // Switching off detaches the views but keeps the synchronizer with its settings, ready for the
    // next switch on.
    m_synchronizedScrolling = !m_synchronizedScrolling;
    if (m_synchronizedScrolling)
        ConnectViewPortSynchronizer();
    else if (m_synchronizer)
        m_synchronizer->RemoveAll();
}
