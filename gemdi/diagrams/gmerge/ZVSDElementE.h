#pragma once
// One collaboration event of a sequence chart in a snapshot: the record of the item it belongs
// to and which end of the item it is. The records belong to the snapshot's element list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gemdi/diagrams/gmerge/support/ZVFirstByKey.h"

class IZVTreeNode;
class ZVSDElement;

namespace ZVSDEventKind {
constexpr std::uint32_t Any = 0;       // in searches: either end
constexpr std::uint32_t Send = 1;      // the sending end of the item
constexpr std::uint32_t Receive = 2;   // the receiving end
} // namespace ZVSDEventKind

class ZVSDElementE {
public:
    void setKind(std::uint32_t kind) { m_kind = kind; }
    // A null record is ignored.
    void setElement(ZVSDElement* element)
    {
        if (element) m_element = element;
    }
    std::uint32_t getKind() const { return m_kind; }
    ZVSDElement* getElement() const { return m_element; }

private:
    std::uint32_t m_kind = 0;
    ZVSDElement* m_element = nullptr;
};

// The events of one snapshot in the collaboration's order, owned (not the records they point at).
// An event's kind and record are fixed once it is appended, so the searches answer from an index.
class ZVSDElementEList {
public:
    using Position = std::size_t;   // index in the list

    ZVSDElementEList() = default;
    ZVSDElementEList(const ZVSDElementEList&) = delete;
    ZVSDElementEList& operator=(const ZVSDElementEList&) = delete;

    ZVSDElementE* append(std::unique_ptr<ZVSDElementE> event);
    // The first event with a record whose node is node and whose kind is kind (Any: either kind);
    // null when none, and for a null node.
    ZVSDElementE* findByObject(const IZVTreeNode* node, std::uint32_t kind) const;
    // The same search; the event's position, null when none.
    std::optional<Position> findPosition(const IZVTreeNode* node, std::uint32_t kind) const;

    std::size_t size() const { return m_events.size(); }
    bool empty() const { return m_events.empty(); }
    ZVSDElementE* at(Position i) const { return m_events[i].get(); }

private:
    struct Key {
        const IZVTreeNode* node;
        std::uint32_t kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };

    std::vector<std::unique_ptr<ZVSDElementE>> m_events;
    ZVFirstByKey<Key, Position, KeyHash> m_first;   // kinds Any, Send and Receive
};
