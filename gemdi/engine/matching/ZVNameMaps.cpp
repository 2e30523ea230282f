/*
 * Fills name maps from the aggregates of a packed element, from the handle list of a reference, or
 * from statechart nodes with a given parent, and runs the matching on the aggregate maps. Entries
 * go in through addResolved as an element, a name and a tree object. Where names come from
 * matchingName, a ZVMatchingNameScope is open around the loop. The two match functions keep their
 * maps in local storage for a single matching call, which uses them up, and pass null for a side
 * whose holder is empty.
 */
#include "gemdi/engine/matching/ZVNameMaps.h"

#include <optional>

#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/matching/ZVMatchingNameScope.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace {
constexpr int AggregatesPack = 4;
constexpr int ReferencesPack = 2;
} // namespace

namespace {
// The holder must be valid, because its element is dereferenced without a check; both callers test
// isValid first. Aggregates that are not INObject are left out whether or not the diagram filter
// is on.
void addAggregates(const PackedObjectHolder& packed, bool diagramAggregatesOnly, IDObject* context1,
                   IDObject* context2, CZVMapOfNames& map)
{
    IDObject* owner = packed.getOwner();
    ZVMatchingNameScope scope;
    for (IDObject* aggregate : packed.get()->getAggrs()) {
        if (!qlIsA<INObject>(aggregate)) continue;
        if (diagramAggregatesOnly && !isDiagramAggregateKind(aggregate, owner)) continue;
        map.addResolved(aggregate, ZVMatchingEnvironment::matchingName(aggregate, context1, context2),
                        IZVCmpObject(aggregate));
    }
}

// The aggregates' map of packed in map (left empty when the holder is empty); null for an empty holder.
CZVMapOfNames* aggregatesInto(std::optional<CZVMapOfNames>& map, const PackedObjectHolder& packed,
                              bool diagramAggregatesOnly, IDObject* context1, IDObject* context2)
{
    // Null and an empty map differ: null says there is no element on that side, while an empty map
    // says the element is there but none of its aggregates qualified.
    if (!packed.isValid()) return nullptr;
    addAggregates(packed, diagramAggregatesOnly, context1, context2, map.emplace());
    return &*map;
}
} // namespace

std::unique_ptr<CZVMapOfNames> buildNameMapOfAggregates(const PackedObjectHolder& packed, bool diagramAggregatesOnly,
                                                        IDObject* context1, IDObject* context2)
{
    if (!packed.isValid()) return nullptr;
    auto map = std::make_unique<CZVMapOfNames>();
    addAggregates(packed, diagramAggregatesOnly, context1, context2, *map);
    return map;
}

std::unique_ptr<CZVMapOfNames> buildNameMapOfElement(const IDObject* element, bool diagramAggregatesOnly,
                                                     IDObject* context1, IDObject* context2)
{
    return buildNameMapOfAggregates(PackedObjectHolder(element, AggregatesPack), diagramAggregatesOnly, context1,
                                    context2);
}

std::unique_ptr<CZVMapOfNames> buildNameMapOfReference(std::string_view reference, const PackedObjectHolder& packed)
{
    const std::vector<IHandle>* handles = packed.lookupHandles(reference);
    // A list that exists but is empty passes this test and gives an empty map, not null.
    if (!handles) return nullptr;
    // Load first: loading a unit changes owners whose siblings the names look at.
    std::vector<INObject*> elements;
    elements.reserve(handles->size());
    // Handles that do not resolve, or resolve to something other than an INObject, are dropped
    // here, so fewer elements than handles may be added.
    for (const IHandle& h : *handles)
        if (IDObject* e = h.doGetObject(); qlIsA<INObject>(e)) elements.push_back(static_cast<INObject*>(e));
    auto map = std::make_unique<CZVMapOfNames>();
    ZVMatchingNameScope scope;
    for (INObject* element : elements)
        map->addResolved(element, ZVMatchingEnvironment::matchingName(element, nullptr, nullptr),
                         IZVCmpObject(element));
    return map;
}

std::unique_ptr<CZVMapOfNames> buildNameMapOfReference(std::string_view reference, const IDObject* element)
{
    return buildNameMapOfReference(reference, PackedObjectHolder(element, ReferencesPack));
}

std::unique_ptr<CZVMapOfNames> buildNameMapOfHandles(const std::vector<IHandle>* handles, IProject* project,
                                                     std::vector<IHandle>* resolved)
{
    if (!handles) return nullptr;
    auto map = std::make_unique<CZVMapOfNames>();
    addHandlesToNameMap(*handles, project, resolved, *map);
    return map;
}

// Every handle gets an entry, even one whose element cannot be resolved, but resolved receives
// only those that can. With three handles of which the second does not resolve, the map is given
// three entries and resolved grows by two, so positions in the two do not correspond.
void addHandlesToNameMap(const std::vector<IHandle>& handles, IProject* project, std::vector<IHandle>* resolved,
                         CZVMapOfNames& map)
{
    std::string name;
    for (const IHandle& h : handles) {
        // The loaded element, looked up once: it gives the display name and the group.
        IDObject* element = h.getObject();
        if (element)
            IZVCmpObject(element).getDisplayName(name);
        else
            name = h.getNameString();
        map.addResolved(element, name, IZVCmpObject(&h));
        // Without resolved the step ends here, so resolveObject, which may load a unit, is not
        // called.
        if (!resolved) continue;
        // Only a handle whose element is not loaded yet may load it here.
        if (IDObject* target = element ? element : IZVCmpObject(&h).resolveObject(project))
            resolved->push_back(target->getHandle());
    }
}

void addStatesWithReferenceId(const PackedObjectHolder& packed, const QlId& id, CZVMapOfNames& map)
{
    if (!packed.isValid()) return;
    ZVMatchingNameScope scope;
    for (IDObject* aggregate : packed.get()->getAggrs()) {
        const ISCNode* state = qlCast<ISCNode>(aggregate);
        if (!state) continue;
        const std::vector<IHandle>* parent = state->findRefs("parent");
        // Only the first parent handle counts, and its id is compared without resolving it, so the
        // parent need not be loaded.
        if (!parent || parent->empty() || parent->front().getId() != id) continue;
        map.addResolved(aggregate, ZVMatchingEnvironment::matchingName(aggregate, nullptr, nullptr),
                        IZVCmpObject(aggregate));
    }
}

std::vector<SZVCmpNode> matchPackedAggregates(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                              const PackedObjectHolder& base, bool diagramAggregatesOnly)
{
    IDObject* l = left.getOwner();
    IDObject* r = right.getOwner();
    IDObject* b = base.getOwner();
    // lm, rm and bm point into these optionals, so the optionals have to outlive the matching call
    // below.
    std::optional<CZVMapOfNames> leftMap, rightMap, baseMap;
    CZVMapOfNames *lm, *rm, *bm;
    {
        // One scope for the three maps: each owner's siblings are indexed once. It ends
        // before the matching, which may build nodes (and load units) elsewhere.
        ZVMatchingNameScope scope;
        // Each side is named against the owners of the other two: the left map gets right and
        // base, the right map left and base, the base map left and right.
        lm = aggregatesInto(leftMap, left, diagramAggregatesOnly, r, b);
        rm = aggregatesInto(rightMap, right, diagramAggregatesOnly, l, b);
        bm = aggregatesInto(baseMap, base, diagramAggregatesOnly, l, r);
    }
    return matchNameMaps(lm, rm, bm, false, false);
}

std::vector<SZVCmpNode> matchPackedAggregatesOneSided(const PackedObjectHolder& element, std::uint32_t side,
                                                      const PackedObjectHolder& base, bool diagramAggregatesOnly)
{
    std::optional<CZVMapOfNames> map, baseMap;
    CZVMapOfNames *m, *bm;
    {
        ZVMatchingNameScope scope;
        m = aggregatesInto(map, element, diagramAggregatesOnly, base.getOwner(), nullptr);
        bm = aggregatesInto(baseMap, base, diagramAggregatesOnly, element.getOwner(), nullptr);
    }
    // The side goes along with the map, since with only one map the matching cannot tell left (0)
    // from right.
    return matchNameMapsOneSided(m, int(side), bm, false, false);
}
