/*
 * Pairs the graphic items of a diagram, or of a nested item, across left, right and base, and
 * attaches a node to the parent for each pair and each item left over. Every side is collected
 * into a ZVGraphicMap, and matchGraphicItems pairs by content, then by id, then makes one-sided
 * nodes. A matched item is taken out of its map, so a later pass can't use it again. Items paired
 * by content under different ids are given a common id. acceptGraphicChild registers a graphic
 * node with the nodes of the elements it shows, or splits a pair whose sides show different ones.
 */
#include "gemdi/engine/matching/ZVGraphicMatching.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

namespace {
// While this is null, registration does nothing.
ZVGraphicNodeRegistrar g_registrar = nullptr;

const std::string* nameOf(IDObject* item) { return item ? item->findAttr("name") : nullptr; }

// One splitmix64 step. It maps 64-bit values one to one, so different inputs never give the same
// result.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void registerWithElementNode(IZVTreeNode* elementNode, IZVTreeNode* graphicNode)
{
    if (g_registrar && elementNode) g_registrar(elementNode, graphicNode);
}
} // namespace

IZVGraphicItemNode* IZVGraphicItemNode::fromNode(IZVTreeNode* node)
{
    return node && node->isGraphicItemNode() ? dynamic_cast<IZVGraphicItemNode*>(node) : nullptr;
}

void setGraphicNodeRegistrar(ZVGraphicNodeRegistrar registrar) { g_registrar = registrar; }

const MetaClass* graphicKindOf(IDObject* item) { return item ? &item->metaClass() : nullptr; }

// Null when the item shows no element, the element has no node or there is no manager. The
// matching then falls back to names.
IZVTreeNode* graphicCompareNode(IDObject* item)
{
    IDObject* element = IZVCGIFacade::getModelObject(item);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!element || !manager) return nullptr;
    return manager->findNode(IZVCmpObject(element));
}

bool graphicsMatch(IDObject* item, IDObject* candidate, const MetaClass* kind, IZVTreeNode* node)
{
    // With a compare node, the candidate must have the same metaclass and lead to the same node.
    // Without one the metaclass is not looked at.
    if (node) return candidate && graphicKindOf(candidate) == kind && graphicCompareNode(candidate) == node;
    return IZVCGIFacade::sameCompartmentName(item, candidate);
}

// Derives the new id from the seed instead of drawing it at random, so the same seed gives the
// same candidates in the same order.
bool assignRenewedId(IDObject* element, const QlId& seed)
{
    if (!element) return false;
    // Salts 1 to 63 give up to 63 candidates; the next is tried only when setElementId refuses
    // one. After the last, assignNewId decides.
    for (std::uint64_t salt = 1; salt < 64; ++salt) {
        std::uint64_t hi = mix(seed.hi() ^ mix(salt));
        std::uint64_t lo = mix(seed.lo() + salt * 0x632BE59BD9B4E019ull);
        // Only the version digit changes: low bits 0x9ABC become 0x4ABC. In the next line the top
        // two bits become 10, so a leading digit F turns into B.
        hi = (hi & ~0xF000ull) | 0x4000ull;                           // version 4
        lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // variant 1
        if (setElementId(element, QlId(hi, lo))) return true;
    }
    return assignNewId(element);
}

// ---- the map

void ZVGraphicMap::put(IDObject* item)
{
    if (!item) return;
    const QlId& id = item->getId();
    // A new id gets the number of the entry about to be appended. A known id keeps its entry, so a
    // second item with that id replaces the first at the same place in the order.
    auto [it, added] = m_byId.try_emplace(id, std::uint32_t(m_entries.size()));
    if (added) {
        m_entries.push_back({id, item, true});
        ++m_live;
    } else {
        Entry& e = m_entries[it->second];
        if (!e.live) ++m_live;
        e = {id, item, true};
    }
    // The buckets hold slots sorted by content, which a new or replaced item changes. Erasing
    // needs no rebuild, as takeFirst skips dead entries.
    m_indexed = false;
}

IDObject* ZVGraphicMap::find(const QlId& id) const
{
    auto it = m_byId.find(id);
    return it != m_byId.end() && m_entries[it->second].live ? m_entries[it->second].item : nullptr;
}

void ZVGraphicMap::erase(std::uint32_t slot)
{
    Entry& e = m_entries[slot];
    if (!e.live) return;
    // The entry stays in the vector so that the slot numbers in the buckets keep their meaning.
    // Its id is freed below, and a later put with that id appends a new entry.
    e.live = false;
    --m_live;
    m_byId.erase(e.id);
}

void ZVGraphicMap::remove(const QlId& id)
{
    auto it = m_byId.find(id);
    if (it != m_byId.end()) erase(it->second);
}

// Returns a copy, which lets matchGraphicItems remove entries while it loops. The ids are those
// the items had when put, even if an item has been given another since.
std::vector<std::pair<QlId, IDObject*>> ZVGraphicMap::entries() const
{
    std::vector<std::pair<QlId, IDObject*>> out;
    out.reserve(m_live);
    for (const Entry& e : m_entries)
        if (e.live) out.emplace_back(e.id, e.item);
    return out;
}

void ZVGraphicMap::buildIndex()
{
    m_byNodeAndKind.clear();
    m_byName.clear();
    m_byElementAndKind.clear();
    // Slots are visited in ascending order, so each bucket offers its items in the order they were
    // put.
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot) {
        const Entry& e = m_entries[slot];
        if (!e.live) continue;
        const MetaClass* kind = graphicKindOf(e.item);
        // The name bucket is only for items without a compare node, so an item with a node can't
        // be taken through its name.
        if (IZVTreeNode* node = graphicCompareNode(e.item))
            m_byNodeAndKind[{node, kind}].slots.push_back(slot);
        else if (const std::string* name = nameOf(e.item))
            m_byName[*name].slots.push_back(slot);
        // Filled independently of the two buckets above. findBase needs the element itself,
        // because it starts from the base element of a node.
        if (IDObject* element = IZVCGIFacade::getModelObject(e.item))
            m_byElementAndKind[{element, kind}].slots.push_back(slot);
    }
    m_indexed = true;
}

IDObject* ZVGraphicMap::takeFirst(Bucket* bucket, IDObject* item, bool byName)
{
    if (!bucket) return nullptr;
    while (bucket->first < bucket->slots.size() && !m_entries[bucket->slots[bucket->first]].live) ++bucket->first;
    // Items refused by the compartment test are passed over but stay available, as only dead ones
    // move bucket->first. With slots 0, 2, 5 and 0 dead, first becomes 1; if 2 is refused, 5 is
    // taken and 2 is left for a later item.
    for (std::size_t i = bucket->first; i < bucket->slots.size(); ++i) {
        const std::uint32_t slot = bucket->slots[i];
        Entry& e = m_entries[slot];
        if (!e.live) continue;
        // Items without compare node pair by the facade's compartment test; the name only narrows.
        if (byName && !IZVCGIFacade::sameCompartmentName(item, e.item)) continue;
        IDObject* found = e.item;
        erase(slot);
        return found;
    }
    return nullptr;
}

IDObject* ZVGraphicMap::findMatching(IDObject* item, const QlId& id, const MetaClass* kind, IZVTreeNode* node,
                                     bool& sameId)
{
    // The same id is preferred only when the content agrees too. Otherwise that entry stays in the
    // map for another item or for the pass by id.
    if (IDObject* entry = find(id); entry && graphicsMatch(item, entry, kind, node)) {
        remove(id);
        sameId = true;
        return entry;
    }
    sameId = false;
    if (!m_indexed) buildIndex();
    // An item with a node is looked for by node and metaclass alone; when that bucket is empty,
    // its name is not tried.
    if (node) {
        auto it = m_byNodeAndKind.find({node, kind});
        return takeFirst(it == m_byNodeAndKind.end() ? nullptr : &it->second, item, false);
    }
    const std::string* name = nameOf(item);
    if (!name) return nullptr;
    auto it = m_byName.find(*name);
    return takeFirst(it == m_byName.end() ? nullptr : &it->second, item, true);
}

IDObject* ZVGraphicMap::findBase(const QlId& id, IDObject* item)
{
    IZVTreeNode* node = graphicCompareNode(item);
    const MetaClass* kind = graphicKindOf(item);
    if (node && kind) {
        // The compare node knows the base element, so a base item showing that element is found
        // even when its id differs.
        if (IDObject* baseElement = node->getBase().getObject()) {
            if (!m_indexed) buildIndex();
            auto it = m_byElementAndKind.find({baseElement, kind});
            if (IDObject* found = takeFirst(it == m_byElementAndKind.end() ? nullptr : &it->second, item, false)) {
                // The base item takes the id of the compared item. Its map entry is already
                // erased, so no key goes stale.
                setElementId(found, id);
                return found;
            }
        }
    }
    // Here the id alone decides, so the base item may show another element.
    IDObject* entry = find(id);
    if (entry) remove(id);
    return entry;
}

// ---- building nodes

void collectComparableGraphics(const std::vector<IDObject*>& elements, ZVGraphicMap& map)
{
    // Only graphic items: a diagram's aggregates also hold model elements (a collaboration).
    for (IDObject* element : elements)
        if (IZVCGIFacade::isGraphic(element) && IZVCGIFacade::isComparableGraphic(element)) map.put(element);
}

namespace {
void collectFromDiagram(IDObject* diagram, ZVGraphicMap& map)
{
    // A null element or one that is no diagram leaves the map empty, and the items of the other
    // side then come out one-sided.
    if (auto* d = dynamic_cast<IVeryAbsDiagram*>(diagram)) collectComparableGraphics(d->getAggregatesToResolve(), map);
}

void collectFromPacked(const PackedObject* packed, ZVGraphicMap& map)
{
    if (packed) collectComparableGraphics(packed->getAggrs(), map);
}

void addNode(IZVTreeNode* parent, std::unique_ptr<IZVTreeNode> node)
{
    if (node) IZVTreeNode::attachToParent(std::move(node), *parent);
}
} // namespace

void buildDiagramGraphicNodes(IZVTreeNode* diagramNode)
{
    IZVCGIFacade::alignLifelines(diagramNode);
    ZVGraphicMap left, right, base;
    collectFromDiagram(diagramNode->getLeftElement(), left);
    collectFromDiagram(diagramNode->getRightElement(), right);
    collectFromDiagram(diagramNode->getBase().getObject(), base);
    matchGraphicItems(diagramNode, left, right, base);
}

void buildNestedGraphicNodes(IZVTreeNode* graphicNode, const PackedObject* left, const PackedObject* right,
                             const PackedObject* base)
{
    ZVGraphicMap l, r, b;
    collectFromPacked(left, l);
    collectFromPacked(right, r);
    collectFromPacked(base, b);
    matchGraphicItems(graphicNode, l, r, b);
}

void buildNestedGraphicNodesOneSided(IZVTreeNode* graphicNode, const PackedObject* element, const PackedObject* base,
                                     std::uint32_t side)
{
    ZVGraphicMap l, r, b;
    // Any side other than 1 counts as left. The map of the other side stays empty, so neither
    // pairing pass finds a partner.
    collectFromPacked(element, side == 1 ? r : l);
    collectFromPacked(base, b);
    matchGraphicItems(graphicNode, l, r, b);
}

void matchGraphicItems(IZVTreeNode* parent, ZVGraphicMap& left, ZVGraphicMap& right, ZVGraphicMap& base)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || !parent) return;
    // By content.
    for (auto& [id, item] : left.entries()) {
        const MetaClass* kind = graphicKindOf(item);
        IZVTreeNode* node = graphicCompareNode(item);
        bool sameId = false;
        // A match has already left the right map when this returns, unlike in the pass by id.
        IDObject* r = right.findMatching(item, id, kind, node, sameId);
        if (!r) continue;
        // With left id A and right id B, the right item gets a new id C derived from B, the left
        // item takes C, and the manager is told C, A and B. The id is read back from the right
        // item, so both agree whatever id it ended up with.
        if (!sameId) {
            const QlId rightId = r->getId();
            assignRenewedId(r, rightId);
            setElementId(item, r->getId());
            manager->noteRenewedId(r->getId(), id, rightId);
        }
        bool baseSameId = false;
        // Searched with the id the left item had at first, since it may just have been changed.
        // When nothing matches, the pair gets no base.
        IDObject* b = base.findMatching(item, id, kind, node, baseSameId);
        if (b && !sameId) setElementId(b, r->getId());
        addNode(parent, manager->createGraphicDoubleNode(item, r, parent, IZVCmpObject(b)));
        // The map still knows the item by its first id, not by the renewed one.
        left.remove(id);
    }
    // By id.
    for (auto& [id, item] : left.entries()) {
        // Reached by items with equal ids whose content did not match, such as two that show
        // different elements. find leaves the entry in place, so both maps are cleared of the id
        // below.
        IDObject* r = right.find(id);
        if (!r) continue;
        IDObject* b = base.findBase(id, item);
        addNode(parent, manager->createGraphicDoubleNode(item, r, parent, IZVCmpObject(b)));
        left.remove(id);
        right.remove(id);
    }
    // Left items go first, so they claim a base item before the right ones can.
    for (auto& [id, item] : left.entries())
        addNode(parent, manager->createGraphicSingleNode(item, 0, parent, IZVCmpObject(base.findBase(id, item))));
    for (auto& [id, item] : right.entries())
        addNode(parent, manager->createGraphicSingleNode(item, 1, parent, IZVCmpObject(base.findBase(id, item))));
}

namespace {
// The item gets a fresh id and the pair reads it again. The element it shows keeps its id: it is
// matched by its own node, and the references to it resolve by that id.
void renewIds(IDObject* item, IZVTreeNode* pair)
{
    // Copied before the renewal, because the manager is given the former id, for both sides, once
    // the item has its new one.
    const QlId own = item->getId();
    assignRenewedId(item, own);
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->noteRenewedId(item->getId(), own, own);
    if (pair) pair->refreshShownValue("id", item);
}
} // namespace

void registerGraphicNodeWithElements(IZVTreeNode* graphicNode)
{
    IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(graphicNode);
    if (!graphic || !g_registrar) return;
    IZVTreeNode* n1 = graphicCompareNode(graphic->getLeftItem());
    IZVTreeNode* n2 = graphicCompareNode(graphic->getRightItem());
    registerWithElementNode(n1, graphicNode);
    // A pair whose items show the same element is registered once.
    if (n2 != n1) registerWithElementNode(n2, graphicNode);
}

// True leaves the node with the caller to attach. False means it was destroyed and two one-sided
// nodes were attached in its place, so the caller must not use it again.
bool acceptGraphicChild(IZVTreeNode* diagramNode, std::unique_ptr<IZVTreeNode>& owned)
{
    IZVTreeNode* child = owned.get();
    IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(child);
    if (!graphic) return true;
    if (!child->isPairNode()) {
        IDObject* item = graphic->getLeftItem() ? graphic->getLeftItem() : graphic->getRightItem();
        registerWithElementNode(graphicCompareNode(item), child);
        return true;
    }
    IDObject* leftItem = graphic->getLeftItem();
    IDObject* rightItem = graphic->getRightItem();
    IZVTreeNode* n1 = graphicCompareNode(leftItem);
    IZVTreeNode* n2 = graphicCompareNode(rightItem);
    // Only two known and different nodes split a pair. If either side has no node, the pair stays
    // and is registered with the node there is.
    if (!n1 || !n2 || n1 == n2) {
        registerWithElementNode(n1, child);
        if (n2 != n1) registerWithElementNode(n2, child);
        return true;
    }
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return true;
    // The base item stays with the item that shows what it shows (it kept its id there); the
    // other item gets a fresh id.
    IDObject* pairBase = graphic->getBaseItem();
    IZVTreeNode* baseShows = graphicCompareNode(pairBase);
    IDObject* leftBase = nullptr;
    IDObject* rightBase = nullptr;
    // If the base shows what the right item shows, or there is no base, the left item is renewed.
    // A base that shows neither element goes to neither node.
    if (pairBase && baseShows == n1) {
        renewIds(rightItem, child);
        leftBase = pairBase;
    } else {
        if (pairBase && baseShows == n2) rightBase = pairBase;
        renewIds(leftItem, child);
    }
    // Read before the pair is destroyed. renewIds also has to run before that, as it refreshes the
    // value the pair shows.
    IZVTreeNode* parent = child->getParent();
    auto leftNode = manager->createGraphicSingleNode(leftItem, 0, parent, IZVCmpObject(leftBase));
    auto rightNode = manager->createGraphicSingleNode(rightItem, 1, parent, IZVCmpObject(rightBase));
    manager->destroyNode(std::move(owned));
    for (auto* node : {&leftNode, &rightNode})
        if (*node) IZVTreeNode::attachToParent(std::move(*node), *diagramNode);
    return false;
}
