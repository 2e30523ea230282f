#pragma once
// Pairing the graphic items of two (or three) diagrams, or the nested items of two items, into
// graphic-item nodes. Everything read of the items goes through IZVCGIFacade.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/repository/QlId.h"

class IDObject;
class IZVTreeNode;
class PackedObject;
struct MetaClass;

// Items by id, iterated in the order they were put (aggregate order); a later item of an id
// replaces the earlier one in its place. Removing keeps the order of the rest.
class ZVGraphicMap {
public:
    void put(IDObject* item);
    IDObject* find(const QlId& id) const;
    void remove(const QlId& id);
    bool empty() const { return m_live == 0; }
    std::size_t size() const { return m_live; }
    // Live entries in order.
    std::vector<std::pair<QlId, IDObject*>> entries() const;

    // The content search: the entry under id when it matches, else the first matching entry in
    // order; removed when found. sameId tells which.
    IDObject* findMatching(IDObject* item, const QlId& id, const MetaClass* kind, IZVTreeNode* node, bool& sameId);
    // The base item of a one-sided or id-paired item: the first entry of its kind showing the
    // base element of its compare node (it takes id), else the entry under id; removed.
    IDObject* findBase(const QlId& id, IDObject* item);

private:
    struct Entry {
        QlId id;
        IDObject* item = nullptr;
        bool live = false;
    };
    struct Bucket {
        std::vector<std::uint32_t> slots;   // in order
        std::size_t first = 0;              // slots before it are dead
    };
    struct PairKey {
        const void* a;
        const void* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept
        {
            return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b);
        }
    };
    void buildIndex();
    IDObject* takeFirst(Bucket* bucket, IDObject* item, bool byName);
    void erase(std::uint32_t slot);

    std::vector<Entry> m_entries;
    std::unordered_map<QlId, std::uint32_t> m_byId;
    std::size_t m_live = 0;
    bool m_indexed = false;
    std::unordered_map<PairKey, Bucket, PairHash> m_byNodeAndKind;     // items with a compare node
    std::unordered_map<std::string, Bucket> m_byName;                 // items without one
    std::unordered_map<PairKey, Bucket, PairHash> m_byElementAndKind; // base search
};

// The kind of an item (its run-time class) and its compare node (that of its model element).
const MetaClass* graphicKindOf(IDObject* item);
IZVTreeNode* graphicCompareNode(IDObject* item);

// Content test of the pairing: with a compare node, the same kind showing an element of that
// node; without, compartments of one name.
bool graphicsMatch(IDObject* item, IDObject* candidate, const MetaClass* kind, IZVTreeNode* node);

// The listed elements that are comparable graphic items, into the map.
void collectComparableGraphics(const std::vector<IDObject*>& elements, ZVGraphicMap& map);
// Graphic-item children of a diagram pair or one-sided node.
void buildDiagramGraphicNodes(IZVTreeNode* diagramNode);
// Graphic-item children of a graphic pair (the items nested in its items), or of a one-sided one.
void buildNestedGraphicNodes(IZVTreeNode* graphicNode, const PackedObject* left, const PackedObject* right,
                             const PackedObject* base);
void buildNestedGraphicNodesOneSided(IZVTreeNode* graphicNode, const PackedObject* element, const PackedObject* base,
                                     std::uint32_t side);
// Pairs by content, then by id; the rest become one-sided nodes, left then right.
void matchGraphicItems(IZVTreeNode* parent, ZVGraphicMap& left, ZVGraphicMap& right, ZVGraphicMap& base);

// The filter of a diagram node's addChild: false for a graphic pair whose items show elements of
// two different nodes: it is destroyed (child is null afterwards) and two one-sided nodes are
// added to the diagram node instead.
bool acceptGraphicChild(IZVTreeNode* diagramNode, std::unique_ptr<IZVTreeNode>& child);

// A fresh id for an item, the same on every run: derived from the item's id and a salt,
// moved on until its project has no element of it.
bool assignRenewedId(IDObject* element, const QlId& seed);

// Where a graphic-item node is registered with the node of the element it shows (collaboration
// aggregates); installed by the layer that has them, nothing until then.
using ZVGraphicNodeRegistrar = void (*)(IZVTreeNode* elementNode, IZVTreeNode* graphicNode);
void setGraphicNodeRegistrar(ZVGraphicNodeRegistrar registrar);
// Registers a graphic-item node with the nodes of the elements its items show.
void registerGraphicNodeWithElements(IZVTreeNode* graphicNode);
