#pragma once
// Filling name maps: from an element's aggregates, from a reference's handle list, and
// from the states of a statechart that refer to one element.
#include <memory>
#include <string_view>

class CZVMapOfNames;
class IDObject;
class PackedObjectHolder;
class QlId;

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
// Adds the packed element's statechart nodes whose parent is the element of id.
void addStatesWithReferenceId(const PackedObjectHolder& packed, const QlId& id, CZVMapOfNames& map);
