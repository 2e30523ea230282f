#pragma once
// Whether a whole comparison tree accounts for every element of the two compared projects: each
// element stands in exactly one node, or lies inside an element a node merges whole. (The base
// is not a side: what both sides deleted has no node. Predefined types are shared, not compared.)
#include <string>
#include <vector>

class IDObject;
class IZVTreeNode;

namespace TreeCoverage {
// The elements of the projects left and right (with themselves) that no node holds, or that
// more than one node holds, one line each ("left: Transition (id) in no node"), after building
// every node's children. At most limit lines.
std::vector<std::string> findFaults(IZVTreeNode* root, const IDObject* left, const IDObject* right,
                                    std::size_t limit = 50);
} // namespace TreeCoverage
