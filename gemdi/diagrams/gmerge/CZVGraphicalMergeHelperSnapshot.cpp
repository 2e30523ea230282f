// Snapshots of sequence charts: the records of their arrows and boxes and the events of their
// collaborations, and the node lookups they share with the placement.
#include <functional>

#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IObIterator.h"
#include "platform/repository/Metaclasses.h"

void ZVSDElement::setGraphicObject(CGIObject* item)
{
    // An item without a model object gets a null node straight away, because the two-argument
    // overload would drop a node passed for it anyway.
    if (item) setGraphicObject(item, item->GetModelObject() ? CZVGraphicalMergeHelper::ownNodeOf(item) : nullptr);
}

void ZVSDElement::setGraphicObject(CGIObject* item, IZVTreeNode* ownNode)
{
    // A null item leaves both the old item and the old node in place, so the two fields change
    // only together.
    if (!item) return;
    m_item = item;
    // The model object is tested again here because callers may hand in a node directly. The old
    // node is overwritten even by null, so it cannot outlive a change of item.
    m_node = item->GetModelObject() ? ownNode : nullptr;
}

ZVSDElement* ZVSDElementList::append(std::unique_ptr<ZVSDElement> record)
{
    // The pointer is kept before the move, which empties record. It stays valid as the list grows,
    // since the vector moves the owning pointers and not the records.
    ZVSDElement* added = record.get();
    if (!added) return nullptr;
    m_records.push_back(std::move(record));
    // The index takes the node the record has at this moment, so setGraphicObject must come before
    // append. With two records for one node, the earlier one stays the answer.
    m_firstByNode.add(added->getNode(), added);
    return added;
}

ZVSDElement* ZVSDElementList::findByNode(const IZVTreeNode* node) const
{
    // Records without a node are indexed under the null key. Without this check a null search
    // would return the first of them.
    if (!node) return nullptr;
    ZVSDElement* const* found = m_firstByNode.find(node);
    return found ? *found : nullptr;
}

std::size_t ZVSDElementEList::KeyHash::operator()(const Key& k) const noexcept
{
    // The factor 3 spreads the three kinds of one node: a pointer hash of 100 gives 300 for Any,
    // 301 for Send and 302 for Receive. Collisions do no harm, because the key comparison checks
    // both fields.
    return std::hash<const void*>()(k.node) * 3 + k.kind;
}

ZVSDElementE* ZVSDElementEList::append(std::unique_ptr<ZVSDElementE> event)
{
    ZVSDElementE* added = event.get();
    if (!added) return nullptr;
    // Taken before the push, so the old size is the index of the new event.
    const Position at = m_events.size();
    m_events.push_back(std::move(event));
    // Each event with a record is entered under its own kind and under Any. If a node's Send is at
    // position 4 and its Receive at 5, Send finds 4, Receive finds 5 and Any finds 4, the earlier
    // one. An event without a record keeps its position but no search returns it.
    if (const ZVSDElement* record = added->getElement()) {
        m_first.add({record->getNode(), added->getKind()}, at);
        m_first.add({record->getNode(), ZVSDEventKind::Any}, at);
    }
    return added;
}

std::optional<ZVSDElementEList::Position> ZVSDElementEList::findPosition(const IZVTreeNode* node,
                                                                         std::uint32_t kind) const
{
    // Events whose record has no node are indexed under a null node, so a null search has to be
    // refused here.
    if (!node) return std::nullopt;
    const Position* found = m_first.find({node, kind});
    return found ? std::optional<Position>(*found) : std::nullopt;
}

ZVSDElementE* ZVSDElementEList::findByObject(const IZVTreeNode* node, std::uint32_t kind) const
{
    std::optional<Position> at = findPosition(node, kind);
    return at ? m_events[*at].get() : nullptr;
}

CZVGraphicalMergeHelper::CZVGraphicalMergeHelper(CGIObject* item, IZVCGIObject* node, IZVMergeTargetView* view,
                                                 IZVMergeTargetView* targetView)
    : m_item(item), m_node(node), m_view(view), m_targetView(targetView)
{
}

IZVTreeNode* CZVGraphicalMergeHelper::nodeOfObject(IDObject* object)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!object || !manager) return nullptr;
    // The lookup through the comparison object comes first; the object pointer is tried only when
    // that finds nothing.
    if (IZVTreeNode* node = manager->findNode(IZVCmpObject(object))) return node;
    return manager->findNode(object);
}

// Looks up the graphic item itself and not the model element it shows, which is where
// elementNodeOf starts.
IZVTreeNode* CZVGraphicalMergeHelper::ownNodeOf(CGIObject* item) { return nodeOfObject(item); }

IZVTreeNode* CZVGraphicalMergeHelper::elementNodeOf(CGIObject* item)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!item || !manager) return nullptr;
    // Items that show the same element resolve to the same node here. The item's own pointer
    // counts only when there is no element or the element has no node.
    if (IDObject* element = item->GetModelObject())
        if (IZVTreeNode* node = manager->findNode(IZVCmpObject(element))) return node;
    return manager->findNode(static_cast<IDObject*>(item));
}

IZVTreeNode* CZVGraphicalMergeHelper::findCounterpartNode(IDObject* object) const
{
    auto found = m_counterparts.find(object);
    return found == m_counterparts.end() ? nullptr : found->second;
}

void CZVGraphicalMergeHelper::collectSequenceElements(CGIMscChart* chart, ZVSDElementList* elements,
                                                      ZVSDElementEList* events)
{
    if (!chart || !elements) return;
    ICollaboration* collaboration = chart->getCollaborationModel();
    if (!collaboration) return;
    std::unique_ptr<IObIterator> walk = collaboration->GetEventsIter();
    collectSequenceElementsFrom(*walk, chart, elements, events);
}

namespace {
// The first item of the chart, in its order, for each element node.
ZVFirstByKey<IZVTreeNode*, CGIObject*> itemsByElementNode(CGIChart* chart)
{
    ZVFirstByKey<IZVTreeNode*, CGIObject*> index;
    if (!chart) return index;
    std::vector<CGIObject*> items = chart->GetElementList();
    // The item count is an upper limit: items without a node, or with a node already indexed, add
    // no entry.
    index.reserve(items.size());
    for (CGIObject* item : items)
        if (item)
            if (IZVTreeNode* node = CZVGraphicalMergeHelper::elementNodeOf(item)) index.add(node, item);
    return index;
}

// A new record of an arrow or a box with the item's own node; null for any other item.
std::unique_ptr<ZVSDElement> makeRecord(CGIObject* item, IZVTreeNode* ownNode)
{
    auto record = std::make_unique<ZVSDElement>();
    if (auto* arrow = dynamic_cast<CGIArrow*>(item)) {
        record->setGraphicObject(arrow, ownNode);
        record->setSource(arrow->GetArrowSource());
        record->setTarget(arrow->GetArrowTarget());
        record->setStart(arrow->GetSourceEndPoint());
        record->setEnd(arrow->GetTargetEndPoint());
        return record;
    }
    if (auto* box = dynamic_cast<CGIBox*>(item)) {
        // A box without a rectangle gets a default one, so it still yields a record.
        const GIRect rect = box->getRectangle().value_or(GIRect{});
        record->setGraphicObject(box, ownNode);
        record->setSource(box->GetParent());
        record->setStart({rect.left, rect.top});
        record->setEnd({rect.right, rect.bottom});
        return record;
    }
    return nullptr;
}
} // namespace

void CZVGraphicalMergeHelper::collectSequenceElementsFrom(IObIterator& walk, CGIChart* chart,
                                                          ZVSDElementList* elements, ZVSDElementEList* events)
{
    if (!chart || !elements) return;
    // Built once before the walk, so that finding a message's item does not mean going through the
    // chart for every event.
    const ZVFirstByKey<IZVTreeNode*, CGIObject*> items = itemsByElementNode(chart);
    // The two events of a message come one after the other: their lookups are made once.
    IMessage* lastMessage = nullptr;
    IZVTreeNode* lastNode = nullptr;
    CGIObject* lastItem = nullptr;
    IZVTreeNode* lastOwnNode = nullptr;
    for (IDObject* o = walk.first(); o; o = walk.next()) {
        auto* event = dynamic_cast<CollEvent*>(o);
        IMessage* message = event ? event->getMessage() : nullptr;
        if (!message) continue;
        // A failed lookup is remembered too: the next event of the same message reuses the null
        // node and is skipped.
        if (message != lastMessage) {
            lastMessage = message;
            lastNode = nodeOfObject(message);
            if (!lastNode) lastNode = findCounterpartNode(message);
        }
        IZVTreeNode* node = lastNode;
        if (!node) continue;
        CGIObject* const* found = items.find(node);
        CGIObject* item = found ? *found : nullptr;
        // A missing item fails both casts and is skipped here as well. Past this line makeRecord
        // cannot return null, so append always gets a real record.
        if (!dynamic_cast<CGIArrow*>(item) && !dynamic_cast<CGIBox*>(item)) continue;

        // The item was found by its element node, so that is node.
        ZVSDElement* record = elements->findByNode(node);
        if (!record) {
            // The own node is remembered for the item handled last, so a repeat of that item needs
            // no second lookup.
            if (item != lastItem) {
                lastItem = item;
                lastOwnNode = item->GetModelObject() ? ownNodeOf(item) : nullptr;
            }
            record = elements->append(makeRecord(item, lastOwnNode));
        }
        // Tested only after the record exists, so a caller that passes no event list still gets
        // the records.
        if (!events) continue;
        // Only the two types name an end of the item; an event of any other type gets no event.
        const int type = event->getType();
        if (type != CollEvent::Send && type != CollEvent::Receive) continue;
        auto e = std::make_unique<ZVSDElementE>();
        e->setKind(type == CollEvent::Send ? ZVSDEventKind::Send : ZVSDEventKind::Receive);
        e->setElement(record);
        // The event only points at a record owned by elements, so that list must live as long as
        // the events are used.
        events->append(std::move(e));
    }
}
