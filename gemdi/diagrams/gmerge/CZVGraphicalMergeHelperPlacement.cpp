// Placement of an item merged into a sequence chart: the anchors around it in the chart it came
// from, whether the merged chart already shows it between them, and the counterpart map.
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IObIterator.h"
#include "platform/repository/Metaclasses.h"

#include <optional>
#include <utility>

namespace {
CGIMscChart* sequenceChartOf(IDObject* diagram)
{
    return dynamic_cast<CGIMscChart*>(getChartOf(dynamic_cast<IVeryAbsDiagram*>(diagram)));
}

CGIMscChart* sequenceChartOf(IZVMergeTargetView* view) { return view ? sequenceChartOf(view->GetCoreDiagram()) : nullptr; }

bool isFound(const CGIObject* item) { return dynamic_cast<const CGIMscFoundMsg*>(item) != nullptr; }
bool isLost(const CGIObject* item) { return dynamic_cast<const CGIMscLostMsg*>(item) != nullptr; }

IZVTreeNode* recordNode(const ZVSDElementE* event) { return event->getElement() ? event->getElement()->getNode() : nullptr; }

// An anchor's kind and a collaboration event's type name the same end.
bool sameEnd(const ZVSDElementE* anchor, int type)
{
    return (anchor->getKind() == ZVSDEventKind::Send && type == CollEvent::Send) ||
           (anchor->getKind() == ZVSDEventKind::Receive && type == CollEvent::Receive);
}
} // namespace

void CZVGraphicalMergeHelper::placeMergedItem(CGIObject* newItem, std::uint32_t side)
{
    if (!newItem || !m_view || !m_targetView) return;
    IDObject* ownDiagram = m_view->GetCoreDiagram();
    if (!dynamic_cast<IVeryAbsDiagram*>(m_targetView->GetCoreDiagram()) || !dynamic_cast<IVeryAbsDiagram*>(ownDiagram))
        return;
    CGIMscChart* mergedChart = sequenceChartOf(m_targetView);
    CGIMscChart* sourceChart = sequenceChartOf(ownDiagram);
    m_counterparts.clear();
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal())
        if (IZVTreeNode* diagramNode = manager->findNode(ownDiagram)) fillCounterpartMap(diagramNode);
    if (!mergedChart || !sourceChart) return;
    if (sourceChart == mergedChart) {
        if (!m_node) return;
        IZVCmpObject element;
        m_node->getElement(element);
        IZVDiagramAbs* diagram = IZVDiagramAbs::findForElement(element);
        auto* pair = diagram ? dynamic_cast<IZVDiagramAbsDouble*>(diagram->getNode()) : nullptr;
        if (!pair) return;
        IDObject* sideDiagram = nullptr;
        if (side == 1) sideDiagram = pair->getLeftElement();
        else if (side == 2) sideDiagram = pair->getRightElement();
        else if (side == 3) {
            IZVCmpObject base;
            pair->getBaseObject(base);
            CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
            sideDiagram = base.resolveObject(manager ? manager->getBaseProject() : nullptr);
        }
        if (side >= 1 && side <= 3) sourceChart = sequenceChartOf(sideDiagram);
    }
    if (!sourceChart || sourceChart == mergedChart) return;
    placeBetweenCharts(newItem, mergedChart, sourceChart);
}

void CZVGraphicalMergeHelper::placeBetweenCharts(CGIObject* newItem, CGIMscChart* mergedChart, CGIMscChart* sourceChart)
{
    if (!newItem || !mergedChart || !sourceChart || mergedChart == sourceChart) return;
    ZVSDElementList sourceElements, mergedElements;
    ZVSDElementEList sourceEvents, mergedEvents;
    collectSequenceElements(sourceChart, &sourceElements, &sourceEvents);
    collectSequenceElements(mergedChart, &mergedElements, &mergedEvents);
    ZVSDElementE* preceding = findPrecedingAnchor(&sourceEvents, &mergedEvents, newItem);
    ZVSDElementE* following = findFollowingAnchor(&sourceEvents, &mergedEvents, newItem);
    // Decided on the model order the copy came with; the message then takes its place there.
    const bool move = needsPlacement(preceding, newItem, following, mergedChart, sourceChart);
    putInMessageOrder(newItem, preceding, following);
    if (!move) return;
    ZVSDElementE* item = mergedEvents.findByObject(ownNodeOf(newItem), ZVSDEventKind::Any);
    if (!item) {
        IDObject* element = newItem->GetModelObject();
        if (!element) return;
        item = mergedEvents.findByObject(nodeOfObject(element), ZVSDEventKind::Any);
        if (!item) return;
    }
    relayoutSequenceChart(mergedChart, &sourceEvents, &mergedEvents, preceding, item, following);
}

void CZVGraphicalMergeHelper::fillCounterpartMap(IZVTreeNode* node)
{
    if (!node) return;
    IZVChildrenIterator children(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = children.first(); child; child = children.next()) {
        IZVMergingGraphically* part = IZVMergingGraphically::fromNode(child);
        if (!part) continue;
        IZVCmpObject element;
        child->getElement(element);
        IDObject* counterpart = part->bindToMergedCounterpart(element, false);
        if (!counterpart) continue;
        if (dynamic_cast<ICollaboration*>(counterpart)) {
            fillCounterpartMap(child);
            continue;
        }
        if (IZVCollaborationAggregate* aggregate = IZVCollaborationAggregate::fromNode(child)) {
            const CListOfZVTreeNodes* graphics = aggregate->getGraphicNodes();
            if (graphics && !graphics->empty()) m_counterparts[counterpart] = *graphics->begin();
            continue;
        }
        m_counterparts[counterpart] = child;
    }
}

namespace {
// The first event of merged that has the node and kind of an event of source, walking source
// from the event at start (excluded) backwards or forwards. The item's own other end (a found
// message's send event, a lost message's receive event) is no anchor.
ZVSDElementE* nearestShared(ZVSDElementEList& source, ZVSDElementEList& merged, std::size_t start, bool backwards,
                            const IZVTreeNode* own)
{
    for (std::size_t i = start; backwards ? i-- > 0 : ++i < source.size();) {
        ZVSDElementE* event = source.at(i);
        if (!event->getElement() || event->getElement()->getNode() == own) continue;
        if (ZVSDElementE* hit = merged.findByObject(event->getElement()->getNode(), event->getKind())) return hit;
    }
    return nullptr;
}
} // namespace

namespace {
// The anchor on one side of the item: the nearest shared event before its end (backwards) or
// after it.
ZVSDElementE* findAnchor(ZVSDElementEList* source, ZVSDElementEList* merged, CGIObject* item, std::uint32_t end,
                         bool backwards)
{
    if (!source || !merged || !item || !dynamic_cast<INObject*>(item->GetModelObject())) return nullptr;
    IZVTreeNode* own = CZVGraphicalMergeHelper::ownNodeOf(item);
    std::optional<ZVSDElementEList::Position> at = source->findPosition(own, end);
    return at ? nearestShared(*source, *merged, *at, backwards, own) : nullptr;
}
} // namespace

ZVSDElementE* CZVGraphicalMergeHelper::findPrecedingAnchor(ZVSDElementEList* source, ZVSDElementEList* merged,
                                                           CGIObject* item)
{
    // A found message has no sending end: its receiving end is anchored.
    return findAnchor(source, merged, item, isFound(item) ? ZVSDEventKind::Receive : ZVSDEventKind::Send, true);
}

ZVSDElementE* CZVGraphicalMergeHelper::findFollowingAnchor(ZVSDElementEList* source, ZVSDElementEList* merged,
                                                           CGIObject* item)
{
    // A lost message has no receiving end: the search starts at its sending end.
    return findAnchor(source, merged, item, isLost(item) ? ZVSDEventKind::Send : ZVSDEventKind::Receive, false);
}

bool CZVGraphicalMergeHelper::needsPlacement(ZVSDElementE* preceding, CGIObject* item, ZVSDElementE* following,
                                             CGIMscChart* mergedChart, CGIMscChart* sourceChart)
{
    if (!mergedChart || !item) return true;
    if (!preceding && !following) return m_alreadyInMergedChart == 0;
    ICollaboration* collaboration = mergedChart->getCollaborationModel();
    IZVTreeNode* elementNode = elementNodeOf(item);
    if (!collaboration) return true;

    // Whether the copy hangs on other lifelines than the source's item; found once.
    std::optional<bool> otherLifelines;
    auto endsDiffer = [&](IZVTreeNode* node) {
        if (otherLifelines) return *otherLifelines;
        otherLifelines = false;
        auto* source = dynamic_cast<CGIArrow*>(findItemOfNode(sourceChart, node));
        auto* copy = dynamic_cast<CGIArrow*>(item);
        if (!source || !copy) return false;
        auto differ = [](CGIObject* a, CGIObject* b) {
            IZVTreeNode* na = elementNodeOf(a);
            IZVTreeNode* nb = elementNodeOf(b);
            return na && nb && na != nb;
        };
        otherLifelines = differ(source->GetArrowSource(), copy->GetArrowSource()) ||
                         differ(source->GetArrowTarget(), copy->GetArrowTarget());
        return *otherLifelines;
    };

    // The walk meets messages, so the anchors are known by the nodes of the messages their items
    // show (their records carry the items' own nodes, which no message has).
    IZVTreeNode* precedingNode = preceding && preceding->getElement() ? elementNodeOf(preceding->getElement()->getGraphicObject()) : nullptr;
    IZVTreeNode* followingNode = following && following->getElement() ? elementNodeOf(following->getElement()->getGraphicObject()) : nullptr;
    bool precedingMet = false, followingMet = false, sendMet = false, endedAtReceive = false;
    std::unique_ptr<IObIterator> walk = collaboration->GetEventsIter();
    for (IDObject* o = walk->first(); o; o = walk->next()) {
        auto* event = dynamic_cast<CollEvent*>(o);
        IMessage* message = event ? event->getMessage() : nullptr;
        if (!message) continue;
        IZVTreeNode* m = nodeOfObject(message);
        const int type = event->getType();
        if (!sendMet && preceding && m && m == precedingNode && sameEnd(preceding, type)) precedingMet = true;
        if (following && m && m == followingNode) {
            const bool agree = sameEnd(following, type);
            if (agree) followingMet = true;
            if ((agree || followingMet) && !precedingMet) return true;   // the following anchor came first
        }
        if (m && m == elementNode) {
            if (endsDiffer(m)) return true;
            if (type == CollEvent::Send) {
                sendMet = true;
                if (preceding && !precedingMet) return true;
            } else if (type == CollEvent::Receive) {
                endedAtReceive = true;
                break;
            }
        }
    }
    if (!endedAtReceive || !sendMet || (preceding && following && followingMet)) return true;
    // In model order; the drawing must agree.
    return !liesBetween(preceding, item, following);
}

namespace {
// The height of an anchor's end in the merged chart: a sending end at the start of its record,
// a receiving end at its end.
int heightOf(const ZVSDElementE* anchor)
{
    const ZVSDElement* record = anchor->getElement();
    return anchor->getKind() == ZVSDEventKind::Send ? record->getStart().y : record->getEnd().y;
}

// An arrow's two stored end points, a box's top and bottom.
std::optional<std::pair<int, int>> heightsOf(const CGIObject* item)
{
    if (auto* arrow = dynamic_cast<const CGIArrow*>(item))
        return std::pair{arrow->GetSourceEndPoint().y, arrow->GetTargetEndPoint().y};
    if (auto* box = dynamic_cast<const CGIBox*>(item))
        if (std::optional<GIRect> r = box->getRectangle()) return std::pair{r->top, r->bottom};
    return std::nullopt;
}

// The message an anchor's record shows in the merged chart.
IDObject* messageOf(const ZVSDElementE* anchor)
{
    const ZVSDElement* record = anchor ? anchor->getElement() : nullptr;
    CGIObject* item = record ? record->getGraphicObject() : nullptr;
    IDObject* shown = item ? item->GetModelObject() : nullptr;
    return dynamic_cast<IMessage*>(shown) ? shown : nullptr;
}
} // namespace

bool CZVGraphicalMergeHelper::liesBetween(ZVSDElementE* preceding, CGIObject* item, ZVSDElementE* following)
{
    const std::optional<std::pair<int, int>> ends = heightsOf(item);
    if (!ends) return true;
    // A found message has no sending end, a lost one no receiving end.
    const int top = isFound(item) ? ends->second : ends->first;
    const int bottom = isLost(item) ? ends->first : ends->second;
    if (preceding && preceding->getElement() && heightOf(preceding) >= top) return false;
    if (following && following->getElement() && heightOf(following) <= bottom) return false;
    return true;
}

void CZVGraphicalMergeHelper::putInMessageOrder(CGIObject* item, ZVSDElementE* preceding, ZVSDElementE* following)
{
    IDObject* message = item ? dynamic_cast<IMessage*>(item->GetModelObject()) : nullptr;
    IDObject* owner = message ? message->getOwner() : nullptr;
    if (!owner) return;
    IDObject* before = messageOf(preceding);
    IDObject* after = messageOf(following);
    if (before && before->getOwner() != owner) before = nullptr;
    if (after && after->getOwner() != owner) after = nullptr;
    if (before == message) before = nullptr;
    if (after == message) after = nullptr;
    const std::size_t at = owner->indexOfAggregate(message);
    const std::size_t beforeAt = before ? owner->indexOfAggregate(before) : 0;
    const std::size_t afterAt = after ? owner->indexOfAggregate(after) : 0;
    if ((!before || beforeAt < at) && (!after || at < afterAt)) return;
    // Moving within the owner takes the message out before it goes in again.
    if (before)
        message->moveTo(owner, at < beforeAt ? beforeAt : beforeAt + 1);
    else if (after)
        message->moveTo(owner, at < afterAt ? afterAt - 1 : afterAt);
}

bool CZVGraphicalMergeHelper::startsAboveEnd(ZVSDElementEList* events, ZVSDElementE* item, ZVSDElementE* following)
{
    if (!events || !item || !following || !item->getElement() || !following->getElement()) return false;
    for (const ZVSDElementE* e : {item, following}) {
        const CGIObject* g = e->getElement()->getGraphicObject();
        if (isFound(g) || isLost(g)) return false;
    }
    ZVSDElementE* x = events->findByObject(recordNode(item), ZVSDEventKind::Any);
    ZVSDElementE* n = events->findByObject(recordNode(following), ZVSDEventKind::Any);
    if (!x || !n) return false;
    return n->getElement()->getStart().y < x->getElement()->getEnd().y;
}

CGIObject* CZVGraphicalMergeHelper::findItemOfNode(CGIChart* chart, IZVTreeNode* node)
{
    if (!chart || !node) return nullptr;
    for (CGIObject* item : chart->GetElementList())
        if (item && elementNodeOf(item) == node) return item;
    return nullptr;
}
