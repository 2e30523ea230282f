#pragma once
// The generated class diagram of the graphics benchmarks: N classes and a diagram with a box (two
// compartments) for each; the right side moves 2 % of the boxes, draws 1 % again, deletes 1 % and
// adds 1 %.
#include <cstddef>

class IProject;
class IZVTreeNode;

namespace benchdiagram {

enum class Side { Base, Left, Right };

// A new project (the comparison manager takes it over).
IProject* makeProject(std::size_t items, Side side);
// The first diagram node below node, building the nodes on the way.
IZVTreeNode* findDiagramNode(IZVTreeNode* node);

} // namespace benchdiagram
