#pragma once
// Filling name maps: from an element's aggregates, from a reference's handle list, and
// from the states of a statechart that refer to one element.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CZVMapOfNames;
class IDObject;
class IHandle;
class IProject;
class PackedObjectHolder;
class QlId;
struct SZVCmpNode;

// The named aggregates of the packed element under their matching names (contexts: the
// element's owners on the two other sides); with diagramAggregatesOnly only the kinds a
// diagram takes as its own. Null when the holder is empty.
std::unique_ptr<CZVMapOfNames> buildNameMapOfAggregates(const PackedObjectHolder& packed, bool diagramAggregatesOnly,
                                                        IDObject* context1, IDObject* context2);
// The same from the element, packed with pack mode 4.
std::unique_ptr<CZVMapOfNames> buildNameMapOfElement(const IDObject* element, bool diagramAggregatesOnly,
                                                     IDObject* context1, IDObject* context2);
// The named elements a reference lists, under their matching names (no contexts); null
// when the pack has no handle list of that name.
std::unique_ptr<CZVMapOfNames> buildNameMapOfReference(std::string_view reference, const PackedObjectHolder& packed);
// The same from the element, packed with pack mode 2.
std::unique_ptr<CZVMapOfNames> buildNameMapOfReference(std::string_view reference, const IDObject* element);
// The elements of a reference's handle list under their display names (the reference ends
// of a node; the caller makes the side's project active). With resolved given, each handle
// that resolves in project appends its element's own handle. Null for a null list.
std::unique_ptr<CZVMapOfNames> buildNameMapOfHandles(const std::vector<IHandle>* handles, IProject* project,
                                                     std::vector<IHandle>* resolved);
// buildNameMapOfHandles into a map the caller has.
void addHandlesToNameMap(const std::vector<IHandle>& handles, IProject* project, std::vector<IHandle>* resolved,
                         CZVMapOfNames& map);
// Adds the packed element's statechart nodes whose parent is the element of id.
void addStatesWithReferenceId(const PackedObjectHolder& packed, const QlId& id, CZVMapOfNames& map);

// The children of a pair node: the aggregates' maps of the three packed elements, each with
// the owners of the other two as contexts, matched three ways (no node pairing, all groups).
std::vector<SZVCmpNode> matchPackedAggregates(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                              const PackedObjectHolder& base, bool diagramAggregatesOnly);
// The children of a one-sided node on side (0 left): its aggregates' map and the base's,
// each with the other's owner as first context, matched one-sidedly.
std::vector<SZVCmpNode> matchPackedAggregatesOneSided(const PackedObjectHolder& element, std::uint32_t side,
                                                      const PackedObjectHolder& base, bool diagramAggregatesOnly);
