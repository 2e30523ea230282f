#pragma once
// What an element owns, as one text: for elements whose children the tree builds no nodes
// for (the states and transitions of statecharts and activity graphs), which are compared by
// that text and merged as a copy of the taken side.
#include <string>

class IDObject;

namespace ZVOwnedContents {
// Whether the tree leaves the element's children without nodes, so that it is merged whole.
// (until the statechart node classes are installed).
bool isMergedWhole(const IDObject* element);
// The elements element owns, depth first, one line each ("State Busy"), each followed by its
// attributes ("  guard = ready") and references ("  itsTarget -> Busy"); save stamps aside.
std::string describe(const IDObject& element);
} // namespace ZVOwnedContents
