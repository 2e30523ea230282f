#pragma once
// The arrows of the menus benchmark, drawn in charts in edit mode (a merge view's): a message to a lifeline
// whose class has many operations, and an association end between two classes joined by many associations.
#include <cstddef>

class CGIArrow;
class IDObject;

namespace benchmenus {

struct ArrowMenuModel {
    CGIArrow* message = nullptr;
    IDObject* sequenceDiagram = nullptr;
    CGIArrow* associationEnd = nullptr;
    IDObject* classDiagram = nullptr;
};

// Adds both diagrams and their classes to owner (a package).
ArrowMenuModel addArrowMenuModel(IDObject& owner, std::size_t operations, std::size_t associations);

} // namespace benchmenus
