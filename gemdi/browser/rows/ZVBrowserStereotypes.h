#pragma once
// The stereotypes a row shows before its text: the element's stereotype names joined by ",", and for a
// part typed by an implicit class that class's too, inside the stereotype sign ("«a,b» ").
#include <string>

class IDObject;

namespace ZVBrowserStereotypes {
// The names of the element's stereotypes joined by ","; empty when it has none.
std::string listOf(const IDObject* element);
// The prefix of a row's text; empty when the element has no stereotypes.
std::string prefixOf(const IDObject* element);
} // namespace ZVBrowserStereotypes
