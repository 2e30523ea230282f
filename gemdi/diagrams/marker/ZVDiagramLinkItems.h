#pragma once
// Folds the items of graphic items into the items of the model elements they show, and joins a
// left-only and a right-only item of one link into one combined item.
#include <vector>

#include "gemdi/diagrams/marker/SDiagramItem.h"

class IDObject;

namespace ZVDiagramLinkItems {
// Combines in place, keeping the order of the items that stay.
void CombineLinkItems(std::vector<SDiagramItem>& items);
// Both are links with an own-end class, and their own-end classes (or else, where both have one,
// their other-end classes) differ by id.
bool HaveDifferentEnds(const IDObject* a, const IDObject* b);
// A link's own-end class (the class that holds it) and other-end class; null when it has none.
const IDObject* OfClass(const IDObject* link);
const IDObject* OtherClass(const IDObject* link);
} // namespace ZVDiagramLinkItems
