#pragma once
// The project node a node is compared under.
class IZVProjectDouble;
class IZVTreeNode;

// The given node as a project node, or, when null, the nearest project node above from.
IZVProjectDouble* projectNodeOf(const IZVTreeNode& from, IZVTreeNode* given);
