// Re-layout of a merged sequence chart: the merged item goes right after its preceding anchor
// (or to the top), and the arrows and boxes after it are stacked again in the order of the
// events. Every move is written into the moved item's record, so later steps measure from
// where the items now are.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/IGITransform.h"
#include "platform/repository/Metaclasses.h"

namespace {
enum ItemType { Other = 0, Box = 1, Arrow = 2 };

// Gaps, in chart units.
constexpr int BelowArrow = 1000;
constexpr int BelowArrowWide = 2000;
constexpr int BelowBox = 10;
constexpr int TopArrow = 2000;
constexpr int TopBox = 30;

ItemType typeOf(const ZVSDElement* record)
{
    const CGIObject* item = record ? record->getGraphicObject() : nullptr;
    if (dynamic_cast<const CGIArrow*>(item)) return Arrow;
    if (dynamic_cast<const CGIBox*>(item)) return Box;
    return Other;
}

CGIArrow* arrowOf(const ZVSDElement* record) { return dynamic_cast<CGIArrow*>(record->getGraphicObject()); }
bool isFound(const ZVSDElement* record) { return dynamic_cast<CGIMscFoundMsg*>(record->getGraphicObject()); }
int heightOf(const ZVSDElement* record) { return record->getEnd().y - record->getStart().y; }

// p mapped through the transforms of item (the identity without an item).
GIPoint mapThrough(const CGIObject* item, GIPoint p)
{
    if (!item) return p;
    std::unique_ptr<IGITransform> transform = IGIGraphicUtils::createTransform();
    item->ConcatAllTransforms(*transform);
    return transform->transformPoint(p);
}

bool isReceivingEnd(const ZVSDElementE* event)
{
    return event->getKind() == ZVSDEventKind::Receive && !isFound(event->getElement());
}

// The stacking state of a re-layout: the moves on the merged chart, with the item placed last
// (the one the next item goes below).
class Restacker {
public:
    explicit Restacker(CGIChart* chart) : m_chart(chart) {}

    ZVSDElement* lastPlaced = nullptr;
    ItemType lastPlacedType = Other;

    // The arrow's ends go to start and end.
    void reconnect(ZVSDElement* record, GIPoint start, GIPoint end)
    {
        std::string message;
        m_chart->reconnectArrow(arrowOf(record), record->getSource(), start, record->getTarget(), end, message);
        record->setStart(start);
        record->setEnd(end);
        record->setPlaced(1);
        lastPlaced = record;
        lastPlacedType = Arrow;
    }
    // The box moves to start and end.
    void placeBox(ZVSDElement* record, GIPoint start, GIPoint end)
    {
        m_chart->moveItems({record->getGraphicObject()}, start.x - record->getStart().x, start.y - record->getStart().y,
                           0);
        record->setStart(start);
        record->setEnd(end);
        record->setPlaced(1);
        lastPlaced = record;
        lastPlacedType = Box;
    }
    // The box moves vertically to top.
    void shiftBox(ZVSDElement* record, int top)
    {
        placeBox(record, {record->getStart().x, top}, {record->getEnd().x, top + heightOf(record)});
    }
    // Where the arrow's ends go when its source port is put at height y.
    static std::pair<GIPoint, GIPoint> throughPorts(const ZVSDElement* record, int y)
    {
        CGIArrow* arrow = arrowOf(record);
        const GIPoint source = arrow->GetGlobalSourcePort();
        const GIPoint target = arrow->GetGlobalTargetPort();
        return {mapThrough(record->getSource(), {source.x, y}),
                mapThrough(record->getTarget(), {target.x, y + (target.y - source.y)})};
    }
    // The arrow's target end below ref (of type refType); its source point stays.
    static GIPoint endBelow(const ZVSDElement* record, const ZVSDElement* ref, ItemType refType)
    {
        CGIArrow* arrow = arrowOf(record);
        if (refType == Arrow) return {arrow->GetTargetEndPoint().x, ref->getEnd().y + BelowArrow};
        return mapThrough(record->getTarget(), {arrow->GetGlobalTargetPort().x, ref->getEnd().y + BelowBox});
    }
    // The arrow's receiving end below the item placed last.
    void receivingEndOnly(ZVSDElement* record)
    {
        reconnect(record, arrowOf(record)->GetSourceEndPoint(), endBelow(record, lastPlaced, lastPlacedType));
    }
    // The receiving end of an arrow placed earlier follows the items placed since.
    void receivingEndOfPlaced(ZVSDElement* record, ItemType type)
    {
        if (record->isPlaced() && record != lastPlaced && type == Arrow) receivingEndOnly(record);
    }
    // The arrow as a whole from height y, with its record's x values and height.
    void arrowAt(ZVSDElement* record, int y)
    {
        reconnect(record, {record->getStart().x, y}, {record->getEnd().x, y + heightOf(record)});
    }
    // The arrow as a whole below ref: gap after an arrow, through the ports after a box.
    void arrowBelow(ZVSDElement* record, const ZVSDElement* ref, ItemType refType, int gap)
    {
        if (refType == Arrow) {
            arrowAt(record, ref->getEnd().y + gap);
        } else {
            auto [start, end] = throughPorts(record, ref->getEnd().y + BelowBox);
            reconnect(record, start, end);
        }
    }
    void arrowBelowLast(ZVSDElement* record, int gap) { arrowBelow(record, lastPlaced, lastPlacedType, gap); }
    // The box below the item placed last: under an arrow's target port, or under a box.
    void boxBelowLast(ZVSDElement* record)
    {
        if (lastPlacedType == Arrow) {
            if (CGIArrow* arrow = arrowOf(lastPlaced)) shiftBox(record, arrow->GetGlobalTargetPort().y + BelowBox);
        } else if (lastPlacedType == Box) {
            shiftBox(record, lastPlaced->getEnd().y + BelowBox);
        }
    }

private:
    CGIChart* m_chart;
};

// One re-layout of the merged chart for the merged item: its event and record in the merged chart,
// its record in the source chart, the anchors before and after it, where it goes, and the stack.
class SequenceRelayout {
public:
    SequenceRelayout(CGIMscChart* chart, ZVSDElementEList* sourceEvents, ZVSDElementEList* mergedEvents,
                     ZVSDElementE* precedingEvent, ZVSDElementE* itemEvent, ZVSDElementE* followingEvent)
        : m_chart(chart), m_sourceEvents(sourceEvents), m_mergedEvents(mergedEvents),
          m_precedingEvent(precedingEvent), m_itemEvent(itemEvent), m_followingEvent(followingEvent), m_stack(chart)
    {
    }

    // The parts the re-layout needs; false when one is missing (nothing moves).
    bool prepare();
    void run()
    {
        alignHorizontally();
        computeHeights();
        if (m_preceding) stackAfterPreceding();
        else stackBelowItemAtTop();
    }

private:
    void alignHorizontally();
    void computeHeights();
    void placeItem();
    void stackBelowItemAtTop();
    void stackAfterPreceding();
    std::optional<std::size_t> precedingAnchorIndex() const;
    void reachFollowing(std::size_t precedingAt);
    int stackBetweenAnchors(Restacker& between, std::size_t precedingAt);
    void stackFirstBelowItem(Restacker& between, ZVSDElement* record, ItemType type);
    void moveItemEndBelow(const ZVSDElement* ref, ItemType refType);
    void placeFollowing(const ZVSDElement* ref, ItemType refType);

    CGIMscChart* m_chart;
    ZVSDElementEList* m_sourceEvents;
    ZVSDElementEList* m_mergedEvents;
    ZVSDElementE* m_precedingEvent;
    ZVSDElementE* m_itemEvent;
    ZVSDElementE* m_followingEvent;
    ZVSDElement* m_preceding = nullptr;      // the preceding anchor's record, if any
    ZVSDElement* m_item = nullptr;           // the merged item's record
    ZVSDElement* m_following = nullptr;      // the following anchor's record, if any
    const ZVSDElement* m_source = nullptr;   // the merged item's record in the source chart
    ItemType m_itemType = Other;
    GIPoint m_targetStart{};                 // where the merged item goes
    GIPoint m_targetEnd{};
    bool m_followingOverlaps = false;        // in the source chart the following anchor starts above its end
    Restacker m_stack;
};

bool SequenceRelayout::prepare()
{
    if (!m_chart || !m_sourceEvents || !m_mergedEvents || !m_itemEvent || !m_itemEvent->getElement()) return false;
    m_item = m_itemEvent->getElement();
    m_itemType = typeOf(m_item);
    if (m_itemType == Other) return false;
    ZVSDElementE* sourceEvent = m_sourceEvents->findByObject(m_item->getNode(), ZVSDEventKind::Any);
    if (!sourceEvent || !sourceEvent->getElement()) return false;
    m_source = sourceEvent->getElement();
    m_preceding = m_precedingEvent ? m_precedingEvent->getElement() : nullptr;
    if (!m_preceding) m_precedingEvent = nullptr;
    m_following = m_followingEvent ? m_followingEvent->getElement() : nullptr;
    if (!m_following) m_followingEvent = nullptr;
    return true;
}

// The lifeline of a named element an arrow's end in the source chart hangs on, when the merged
// record's end hangs on another one; else null.
IZVTreeNode* otherLifeline(CGIObject* sourceEnd, CGIObject* mergedEnd)
{
    const auto namedNode = [](CGIObject* end) {
        return end && dynamic_cast<INObject*>(end->GetModelObject()) ? CZVGraphicalMergeHelper::elementNodeOf(end)
                                                                      : nullptr;
    };
    IZVTreeNode* source = namedNode(sourceEnd);
    IZVTreeNode* merged = namedNode(mergedEnd);
    return source && merged && source != merged ? source : nullptr;
}

// The merged item keeps its x values unless it hangs on other lifelines than in the source chart:
// a box then takes the source's x values; an arrow's end moves to the source's lifeline and takes
// the source's x value.
void SequenceRelayout::alignHorizontally()
{
    m_targetStart.x = m_item->getStart().x;
    m_targetEnd.x = m_item->getEnd().x;
    if (m_itemType == Box) {
        if (CZVGraphicalMergeHelper::elementNodeOf(m_source->getSource()) !=
            CZVGraphicalMergeHelper::elementNodeOf(m_item->getSource())) {
            m_targetStart.x = m_source->getStart().x;
            m_targetEnd.x = m_source->getEnd().x;
        }
        return;
    }
    if (IZVTreeNode* lifeline = otherLifeline(m_source->getSource(), m_item->getSource())) {
        if (CGIObject* end = CZVGraphicalMergeHelper::findItemOfNode(m_chart, lifeline)) m_item->setSource(end);
        m_targetStart.x = m_source->getStart().x;
    }
    if (IZVTreeNode* lifeline = otherLifeline(m_source->getTarget(), m_item->getTarget())) {
        if (CGIObject* end = CZVGraphicalMergeHelper::findItemOfNode(m_chart, lifeline)) m_item->setTarget(end);
        m_targetEnd.x = m_source->getEnd().x;
    }
}

// Below the preceding anchor, else at the top when there is a following one. An arrow after an
// arrow takes the source's height; a box keeps its own wherever it goes.
void SequenceRelayout::computeHeights()
{
    int startY = 0;
    int endY = 0;
    if (m_preceding) {
        const ItemType precedingType = typeOf(m_preceding);
        if (precedingType == Arrow && m_itemType == Arrow) {
            startY = m_preceding->getEnd().y + BelowArrow;
            endY = startY + heightOf(m_source);
        } else if (precedingType == Arrow) {
            startY = arrowOf(m_preceding)->GetGlobalTargetPort().y + BelowBox;
        } else if (precedingType == Box && m_itemType == Arrow) {
            auto [start, end] = Restacker::throughPorts(m_item, m_preceding->getEnd().y + BelowBox);
            startY = start.y;
            endY = end.y;
        } else if (precedingType == Box) {
            startY = m_preceding->getEnd().y + BelowBox;
        }
    } else if (m_following) {
        startY = m_itemType == Arrow ? TopArrow : TopBox;
        endY = startY + heightOf(m_item);
    }
    if (m_itemType == Box) endY = startY + heightOf(m_item);
    m_targetStart.y = startY;
    m_targetEnd.y = endY;
}

void SequenceRelayout::placeItem()
{
    if (m_itemType == Arrow) m_stack.reconnect(m_item, m_targetStart, m_targetEnd);
    else m_stack.placeBox(m_item, m_targetStart, m_targetEnd);
}

// Without a preceding anchor the merged item goes to the top and every other item below it.
void SequenceRelayout::stackBelowItemAtTop()
{
    placeItem();
    for (std::size_t i = 0; i < m_mergedEvents->size(); ++i) {
        ZVSDElementE* event = m_mergedEvents->at(i);
        ZVSDElement* record = event->getElement();
        if (!record || record == m_item) continue;
        const ItemType type = typeOf(record);
        if (isReceivingEnd(event)) m_stack.receivingEndOfPlaced(record, type);
        else if (type == Arrow) m_stack.arrowBelowLast(record, BelowArrow);
        else if (type == Box) m_stack.boxBelowLast(record);
    }
}

// The merged item right after the preceding anchor's event, then the items after it stacked again
// in the order of the events; at the following anchor the items between the anchors are fitted.
void SequenceRelayout::stackAfterPreceding()
{
    m_followingOverlaps = CZVGraphicalMergeHelper::startsAboveEnd(m_sourceEvents, m_itemEvent, m_followingEvent);
    const std::optional<std::size_t> precedingAt = precedingAnchorIndex();
    if (!precedingAt) return;
    placeItem();
    bool followingReached = false;
    for (std::size_t i = *precedingAt + 1; i < m_mergedEvents->size(); ++i) {
        ZVSDElementE* event = m_mergedEvents->at(i);
        ZVSDElement* record = event->getElement();
        if (!record || record == m_item) continue;
        const ItemType type = typeOf(record);
        if (isReceivingEnd(event) && record != m_preceding && event != m_followingEvent) {
            if (followingReached) m_stack.receivingEndOfPlaced(record, type);
        } else if (type == Box) {
            if (record != m_preceding) m_stack.boxBelowLast(record);
        } else if (type == Arrow && event == m_followingEvent) {
            followingReached = true;
            reachFollowing(*precedingAt);
        } else if (type == Arrow && record == m_preceding) {
            m_stack.receivingEndOnly(record);
        } else if (type == Arrow) {
            m_stack.arrowBelowLast(record, BelowArrowWide);
        }
    }
}

// The merged chart's event of the preceding anchor: its record's node, of the anchor's kind.
std::optional<std::size_t> SequenceRelayout::precedingAnchorIndex() const
{
    for (std::size_t i = 0; i < m_mergedEvents->size(); ++i) {
        const ZVSDElementE* event = m_mergedEvents->at(i);
        const ZVSDElement* record = event->getElement();
        if (record && record->getNode() == m_preceding->getNode() && event->getKind() == m_precedingEvent->getKind())
            return i;
    }
    return std::nullopt;
}

// The following anchor reached. When items were stacked after the merged item, its end goes below
// the last of them; the items between the anchors go below the merged item and its end below them;
// then the following anchor goes below what ends last.
void SequenceRelayout::reachFollowing(std::size_t precedingAt)
{
    const ZVSDElement* anchor = m_stack.lastPlaced;
    ItemType anchorType = m_stack.lastPlacedType;
    if (m_stack.lastPlaced != m_item) {
        if (m_stack.lastPlaced->getEnd().y > m_item->getEnd().y && m_stack.lastPlaced != m_following)
            moveItemEndBelow(m_stack.lastPlaced, m_stack.lastPlacedType);
        anchor = m_stack.lastPlaced;   // the merged arrow when its end just moved
        anchorType = m_stack.lastPlacedType;
        Restacker between(m_chart);
        if (stackBetweenAnchors(between, precedingAt) > 0) {
            moveItemEndBelow(between.lastPlaced, between.lastPlacedType);
            anchor = m_item;
            anchorType = m_itemType;
        }
    }
    placeFollowing(anchor, anchorType);
}

// The items from the preceding anchor's event to the following one's, stacked below the merged
// item; how many arrows and boxes moved.
int SequenceRelayout::stackBetweenAnchors(Restacker& between, std::size_t precedingAt)
{
    int moved = 0;
    for (std::size_t i = precedingAt; i < m_mergedEvents->size(); ++i) {
        ZVSDElementE* event = m_mergedEvents->at(i);
        if (event == m_followingEvent) break;
        ZVSDElement* record = event->getElement();
        if (!record || record == m_preceding || record == m_item) continue;
        const ItemType type = typeOf(record);
        if (isReceivingEnd(event)) {
            if (moved > 0) between.receivingEndOfPlaced(record, type);
            continue;
        }
        if (type != Arrow && type != Box) continue;
        if (moved == 0) {
            stackFirstBelowItem(between, record, type);
        } else if (type == Arrow) {
            between.arrowBelowLast(record, BelowArrow);
        } else if (between.lastPlacedType == Arrow) {
            const ZVSDElement* last = between.lastPlaced;
            between.shiftBox(record, mapThrough(last->getTarget(), last->getEnd()).y + BelowBox);
        } else {
            between.shiftBox(record, between.lastPlaced->getEnd().y + BelowBox);
        }
        ++moved;
    }
    return moved;
}

// The first item between the anchors goes just below the merged item's start.
void SequenceRelayout::stackFirstBelowItem(Restacker& between, ZVSDElement* record, ItemType type)
{
    if (type == Arrow && m_itemType == Arrow) {
        between.arrowAt(record, m_item->getStart().y + BelowArrowWide);
    } else if (type == Arrow) {
        auto [start, end] = Restacker::throughPorts(record, m_item->getStart().y + BelowBox);
        between.reconnect(record, start, end);
    } else if (m_itemType == Arrow) {
        between.shiftBox(record, arrowOf(m_item)->GetGlobalSourcePort().y + BelowBox);
    } else {
        between.shiftBox(record, m_item->getStart().y + BelowBox);
    }
}

// The merged item's end below ref: an arrow's receiving end, a box's lower edge.
void SequenceRelayout::moveItemEndBelow(const ZVSDElement* ref, ItemType refType)
{
    if (m_itemType == Arrow) {
        m_stack.reconnect(m_item, m_targetStart, Restacker::endBelow(m_item, ref, refType));
        return;
    }
    m_chart->moveItems({m_item->getGraphicObject()}, 0, 0, 0);
    const int y = refType == Arrow ? arrowOf(ref)->GetGlobalTargetPort().y + BelowBox : ref->getEnd().y + BelowBox;
    m_item->setStart(m_targetStart);
    m_item->setEnd({m_targetEnd.x, y});
}

// The following anchor below ref; where it overlapped the merged item in the source chart, its
// start stays (after an arrow) or its source port's height does (after a box).
void SequenceRelayout::placeFollowing(const ZVSDElement* ref, ItemType refType)
{
    if (refType == Arrow) {
        if (m_followingOverlaps)
            m_stack.reconnect(m_following, m_following->getStart(),
                              {m_following->getEnd().x, ref->getEnd().y + BelowArrow});
        else
            m_stack.arrowBelow(m_following, ref, Arrow, BelowArrowWide);
        return;
    }
    const int y = m_followingOverlaps ? arrowOf(m_following)->GetGlobalSourcePort().y : ref->getEnd().y + BelowBox;
    auto [start, end] = Restacker::throughPorts(m_following, y);
    m_stack.reconnect(m_following, start, end);
}
} // namespace

int CZVGraphicalMergeHelper::relayoutSequenceChart(CGIMscChart* mergedChart, ZVSDElementEList* sourceEvents,
                                                   ZVSDElementEList* mergedEvents, ZVSDElementE* preceding,
                                                   ZVSDElementE* item, ZVSDElementE* following)
{
    SequenceRelayout relayout(mergedChart, sourceEvents, mergedEvents, preceding, item, following);
    if (relayout.prepare()) relayout.run();
    return 0;
}
