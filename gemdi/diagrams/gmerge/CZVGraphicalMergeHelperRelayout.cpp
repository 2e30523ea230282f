// Re-layout of a merged sequence chart: the merged item goes right after its preceding anchor
// (or to the top), and the arrows and boxes after it are stacked again in the order of the
// events. Every move is written into the moved item's record, so later steps measure from
// where the items now are.
#include <string>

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

// The moves of one re-layout on the merged chart, with the item moved last.
class Restacker {
public:
    explicit Restacker(CGIChart* chart) : m_chart(chart) {}

    ZVSDElement* last = nullptr;
    ItemType lastType = Other;

    // The arrow's ends go to start and end.
    void reconnect(ZVSDElement* record, GIPoint start, GIPoint end)
    {
        std::string message;
        m_chart->reconnectArrow(arrowOf(record), record->getSource(), start, record->getTarget(), end, message);
        record->setStart(start);
        record->setEnd(end);
        record->setPlaced(1);
        last = record;
        lastType = Arrow;
    }
    // The box moves vertically to top.
    void shiftBox(ZVSDElement* record, int top)
    {
        const int height = heightOf(record);
        m_chart->moveItems({record->getGraphicObject()}, 0, top - record->getStart().y, 0);
        record->setStart({record->getStart().x, top});
        record->setEnd({record->getEnd().x, top + height});
        record->setPlaced(1);
        last = record;
        lastType = Box;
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
    void receivingEndOnly(ZVSDElement* record, const ZVSDElement* ref, ItemType refType)
    {
        reconnect(record, arrowOf(record)->GetSourceEndPoint(), endBelow(record, ref, refType));
    }
    void receivingEndOnly(ZVSDElement* record) { receivingEndOnly(record, last, lastType); }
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
    // The box below ref: under an arrow's target port, or under a box.
    void boxBelow(ZVSDElement* record, const ZVSDElement* ref, ItemType refType)
    {
        if (refType == Arrow) {
            if (CGIArrow* arrow = arrowOf(ref)) shiftBox(record, arrow->GetGlobalTargetPort().y + BelowBox);
        } else if (refType == Box) {
            shiftBox(record, ref->getEnd().y + BelowBox);
        }
    }

private:
    CGIChart* m_chart;
};
} // namespace

int CZVGraphicalMergeHelper::relayoutSequenceChart(CGIMscChart* chart, ZVSDElementEList* sourceEvents,
                                                   ZVSDElementEList* mergedEvents, ZVSDElementE* P, ZVSDElementE* X,
                                                   ZVSDElementE* N)
{
    // Step 1: what must be there.
    if (!chart || !sourceEvents || !mergedEvents || !X || !X->getElement()) return 0;
    ZVSDElement* x = X->getElement();
    const ItemType xType = typeOf(x);
    if (xType == Other) return 0;
    ZVSDElementE* sourceEvent = sourceEvents->findByObject(x->getNode(), ZVSDEventKind::Any);
    if (!sourceEvent || !sourceEvent->getElement()) return 0;
    const ZVSDElement* s = sourceEvent->getElement();
    ZVSDElement* p = P ? P->getElement() : nullptr;
    if (P && !p) P = nullptr;
    ZVSDElement* n = N ? N->getElement() : nullptr;
    if (N && !n) N = nullptr;

    // Step 2: horizontal positions, and the ends of an arrow that hangs on other lifelines.
    int startX = x->getStart().x, endX = x->getEnd().x;
    if (xType == Box) {
        if (elementNodeOf(s->getSource()) != elementNodeOf(x->getSource())) {
            startX = s->getStart().x;
            endX = s->getEnd().x;
        }
    } else {
        auto namedNode = [](CGIObject* end) {
            return end && dynamic_cast<INObject*>(end->GetModelObject()) ? elementNodeOf(end) : nullptr;
        };
        IZVTreeNode* sourceOfS = namedNode(s->getSource());
        IZVTreeNode* sourceOfX = namedNode(x->getSource());
        if (sourceOfS && sourceOfX && sourceOfS != sourceOfX) {
            if (CGIObject* end = findItemOfNode(chart, sourceOfS)) x->setSource(end);
            startX = s->getStart().x;
        }
        IZVTreeNode* targetOfS = namedNode(s->getTarget());
        IZVTreeNode* targetOfX = namedNode(x->getTarget());
        if (targetOfS && targetOfX && targetOfS != targetOfX) {
            if (CGIObject* end = findItemOfNode(chart, targetOfS)) x->setTarget(end);
            endX = s->getEnd().x;
        }
    }

    // Step 3: heights. A box keeps its height wherever it goes.
    const ItemType pType = typeOf(p);
    int startY = 0, endY = 0;
    if (p && pType == Arrow && xType == Arrow) {
        startY = p->getEnd().y + BelowArrow;
        endY = startY + heightOf(s);
    } else if (p && pType == Arrow && xType == Box) {
        startY = arrowOf(p)->GetGlobalTargetPort().y + BelowBox;
    } else if (p && pType == Box && xType == Arrow) {
        auto [start, end] = Restacker::throughPorts(x, p->getEnd().y + BelowBox);
        startY = start.y;
        endY = end.y;
    } else if (p && pType == Box && xType == Box) {
        startY = p->getEnd().y + BelowBox;
    } else if (!p && n) {
        startY = xType == Arrow ? TopArrow : TopBox;
        endY = startY + heightOf(x);
    }
    if (xType == Box) endY = startY + heightOf(x);
    const GIPoint startPoint{startX, startY};
    const GIPoint endPoint{endX, endY};

    Restacker r(chart);
    auto placeX = [&] {
        if (xType == Arrow) {
            r.reconnect(x, startPoint, endPoint);
        } else {
            chart->moveItems({x->getGraphicObject()}, startPoint.x - x->getStart().x, startPoint.y - x->getStart().y, 0);
            x->setStart(startPoint);
            x->setEnd(endPoint);
            x->setPlaced(1);
            r.last = x;
            r.lastType = Box;
        }
    };
    auto isReceiving = [](const ZVSDElementE* e) {
        return e->getKind() == ZVSDEventKind::Receive && !isFound(e->getElement());
    };

    // Step 4: without a preceding anchor X goes to the top and everything else below it.
    if (!p) {
        placeX();
        for (std::size_t i = 0; i < mergedEvents->size(); ++i) {
            ZVSDElementE* e = mergedEvents->at(i);
            ZVSDElement* rec = e->getElement();
            if (!rec || rec == x) continue;
            const ItemType type = typeOf(rec);
            if (isReceiving(e)) {
                if (rec->isPlaced() && rec != r.last && type == Arrow) r.receivingEndOnly(rec);
            } else if (type == Arrow) {
                r.arrowBelow(rec, r.last, r.lastType, BelowArrow);
            } else if (type == Box) {
                r.boxBelow(rec, r.last, r.lastType);
            }
        }
        return 0;
    }

    // Step 5: X right after the preceding anchor, the rest re-stacked.
    const bool followingOverlaps = startsAboveEnd(sourceEvents, X, N);
    bool xPlaced = false, followingReached = false;
    std::size_t precedingAt = 0;

    // Step 6: the following anchor reached.
    auto moveXEndBelow = [&](const ZVSDElement* ref, ItemType refType) {
        if (xType == Arrow) {
            r.reconnect(x, startPoint, Restacker::endBelow(x, ref, refType));
        } else {
            chart->moveItems({x->getGraphicObject()}, 0, 0, 0);
            const int y = refType == Arrow ? arrowOf(ref)->GetGlobalTargetPort().y + BelowBox : ref->getEnd().y + BelowBox;
            x->setStart(startPoint);
            x->setEnd({endX, y});
        }
    };
    auto placeFollowing = [&](const ZVSDElement* ref, ItemType refType) {
        if (refType == Arrow) {
            if (followingOverlaps)
                r.reconnect(n, n->getStart(), {n->getEnd().x, ref->getEnd().y + BelowArrow});
            else
                r.arrowBelow(n, ref, Arrow, BelowArrowWide);
        } else {
            const int y = followingOverlaps ? arrowOf(n)->GetGlobalSourcePort().y : ref->getEnd().y + BelowBox;
            auto [start, end] = Restacker::throughPorts(n, y);
            r.reconnect(n, start, end);
        }
    };
    auto reachFollowing = [&] {
        followingReached = true;
        const ZVSDElement* anchor = r.last;
        ItemType anchorType = r.lastType;
        if (r.last != x) {
            if (r.last->getEnd().y > x->getEnd().y && r.last != n) moveXEndBelow(r.last, r.lastType);
            anchor = r.last;
            anchorType = r.lastType;
            // The items between the anchors go below X, and X's end below them.
            Restacker walk(chart);
            int moved = 0;
            for (std::size_t i = precedingAt; i < mergedEvents->size(); ++i) {
                ZVSDElementE* e = mergedEvents->at(i);
                if (e == N) break;
                ZVSDElement* rec = e->getElement();
                if (!rec || rec == p || rec == x) continue;
                const ItemType type = typeOf(rec);
                if (isReceiving(e)) {
                    if (rec->isPlaced() && rec != walk.last && moved > 0 && type == Arrow) walk.receivingEndOnly(rec);
                    continue;
                }
                if (type != Arrow && type != Box) continue;
                if (moved == 0) {
                    if (type == Arrow && xType == Arrow) walk.arrowAt(rec, x->getStart().y + BelowArrowWide);
                    else if (type == Arrow) {
                        auto [start, end] = Restacker::throughPorts(rec, x->getStart().y + BelowBox);
                        walk.reconnect(rec, start, end);
                    } else if (xType == Arrow) walk.shiftBox(rec, arrowOf(x)->GetGlobalSourcePort().y + BelowBox);
                    else walk.shiftBox(rec, x->getStart().y + BelowBox);
                } else if (type == Arrow) {
                    walk.arrowBelow(rec, walk.last, walk.lastType, BelowArrow);
                } else if (walk.lastType == Arrow) {
                    walk.shiftBox(rec, mapThrough(walk.last->getTarget(), walk.last->getEnd()).y + BelowBox);
                } else {
                    walk.shiftBox(rec, walk.last->getEnd().y + BelowBox);
                }
                ++moved;
            }
            if (moved > 0) {
                moveXEndBelow(walk.last, walk.lastType);
                anchor = x;
                anchorType = xType;
            }
        }
        placeFollowing(anchor, anchorType);
    };

    for (std::size_t i = 0; i < mergedEvents->size(); ++i) {
        ZVSDElementE* e = mergedEvents->at(i);
        ZVSDElement* rec = e->getElement();
        if (!xPlaced) {
            if (rec && rec->getNode() == p->getNode() && e->getKind() == P->getKind()) {
                placeX();
                xPlaced = true;
                precedingAt = i;
            }
            continue;
        }
        if (!rec || rec == x) continue;
        const ItemType type = typeOf(rec);
        if (isReceiving(e) && rec != p && e != N) {
            if (followingReached && rec->isPlaced() && rec != r.last && type == Arrow) r.receivingEndOnly(rec);
        } else if (type == Box) {
            if (rec != p) r.boxBelow(rec, r.last, r.lastType);
        } else if (type == Arrow && e == N) {
            reachFollowing();
        } else if (type == Arrow && rec == p) {
            r.receivingEndOnly(rec);
        } else if (type == Arrow) {
            r.arrowBelow(rec, r.last, r.lastType, BelowArrowWide);
        }
    }
    return 0;
}
