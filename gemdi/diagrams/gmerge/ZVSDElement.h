#pragma once
// One arrow or box of a sequence chart as a snapshot record: the item, the items at its ends,
// its two end points, its comparison node and whether the re-layout has moved it yet.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gemdi/diagrams/gmerge/support/ZVFirstByKey.h"

#include "platform/graphics/GIGeometry.h"

class CGIObject;
class IZVTreeNode;

class ZVSDElement {
public:
    // Null: nothing. Else stores the item and, when its model element resolves, the item's own
    // comparison node (null otherwise).
    void setGraphicObject(CGIObject* item);
    // The same with the item's own node looked up by the caller.
    void setGraphicObject(CGIObject* item, IZVTreeNode* ownNode);
    // A null item is ignored; the old one stays.
    void setSource(CGIObject* item)
    {
        if (item) m_source = item;
    }
    void setTarget(CGIObject* item)
    {
        if (item) m_target = item;
    }
    void setStart(GIPoint point) { m_start = point; }
    void setEnd(GIPoint point) { m_end = point; }
    void setPlaced(std::uint32_t placed) { m_placed = placed; }

    CGIObject* getGraphicObject() const { return m_item; }
    CGIObject* getSource() const { return m_source; }
    CGIObject* getTarget() const { return m_target; }
    GIPoint getStart() const { return m_start; }
    GIPoint getEnd() const { return m_end; }
    IZVTreeNode* getNode() const { return m_node; }
    std::uint32_t isPlaced() const { return m_placed; }

private:
    CGIObject* m_item = nullptr;     // arrow or box
    CGIObject* m_source = nullptr;   // arrow: its source end item; box: its parent item
    CGIObject* m_target = nullptr;   // arrow: its target end item; box: null
    GIPoint m_start;                 // arrow: stored source point; box: top-left
    GIPoint m_end;                   // arrow: stored target point; box: bottom-right
    IZVTreeNode* m_node = nullptr;
    std::uint32_t m_placed = 0;
};

// The records of one snapshot, owned, in the order they were appended. A record's node is fixed
// once it is appended, so findByNode answers from an index.
class ZVSDElementList {
public:
    ZVSDElementList() = default;
    ZVSDElementList(const ZVSDElementList&) = delete;
    ZVSDElementList& operator=(const ZVSDElementList&) = delete;

    // Takes the record over; answers it.
    ZVSDElement* append(std::unique_ptr<ZVSDElement> record);
    // The first record whose node is node; null when none (also for a null node).
    ZVSDElement* findByNode(const IZVTreeNode* node) const;

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    ZVSDElement* at(std::size_t i) const { return m_records[i].get(); }

private:
    std::vector<std::unique_ptr<ZVSDElement>> m_records;
    ZVFirstByKey<const IZVTreeNode*, ZVSDElement*> m_firstByNode;
};
