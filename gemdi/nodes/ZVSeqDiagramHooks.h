#pragma once
// What the sequence-diagram node asks of the collaboration nodes below it and of its diagram's
// properties, in one place.
#include "gemdi/engine/compare/SZVModification.h"

class IDObject;
class IZVCollaborationAggregateDouble;
class IZVTreeNode;

namespace ZVSeqDiagramHooks {
// The pair node of a message of the collaboration (a child of the collaboration node); else null.
IZVCollaborationAggregateDouble* messagePairNode(IZVTreeNode* child);
// The dependencies of the collaboration node and its descendants.
void collectDependencies(IZVTreeNode* collaborationNode);
// No graphic-item node that shows the message's element is equal (also when there is none).
bool allGraphicNodesDiffer(IZVCollaborationAggregateDouble* messageNode);
// Every child of node answers areAllChildrenDecidedAs(decision).
bool childrenAllDecidedAs(IZVTreeNode* node, enumZVMergeSide decision);
// The diagram's "RealizeMessages" property: false when it has none, else its value in on.
bool readRealizeMessages(IDObject* diagram, bool& on);
// Sets the diagram's "RealizeMessages" property, which it has.
void switchRealizeMessages(IDObject* diagram, bool on);
// Gives the diagram a new "RealizeMessages" property that is on.
void setRealizeMessagesOn(IDObject* diagram);
} // namespace ZVSeqDiagramHooks
