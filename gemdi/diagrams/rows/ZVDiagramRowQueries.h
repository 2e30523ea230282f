#pragma once
// What the diagram-aggregate rows ask of a node before they offer a browser decision.
class IZVTreeNode;

namespace ZVDiagramRowQueries {
// A node of a compared interaction's element (no interaction operand) whose owning diagram is compared.
bool isDecidableInteractionElement(IZVTreeNode* node);
} // namespace ZVDiagramRowQueries
