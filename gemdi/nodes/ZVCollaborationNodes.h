#pragma once
// Which elements get collaboration nodes, and the rules around them.
#include "gemdi/engine/compare/SZVModification.h"

class IDObject;
class IZVTreeNode;

// Makes the factory give the collaboration classes (registerDiagramNodes calls it).
void registerCollaborationNodes();

// A collaboration; any element but a tag under a collaboration node; an annotation or anchor
// under the node of a sequence or collaboration diagram.
bool isCollaborationAggregateElement(IDObject* element, IZVTreeNode* parent);
// A collaboration that is no interaction operand.
bool isCollaborationNotOperand(IDObject* element);
// A message; an execution occurrence unless it is a link target or "DisplayExecutionOccurrences"
// is on. The browser shows no node of such an element.
bool isHiddenInteractionElement(IDObject* element, bool isLinkTarget);
// Every child of node answers areAllChildrenDecidedAs(decision) true.
bool areChildrenAllDecidedAs(IZVTreeNode* node, enumZVMergeSide decision);
