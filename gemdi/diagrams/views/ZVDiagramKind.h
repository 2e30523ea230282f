#pragma once
// The editor's kind of a diagram, by its repository class; the first match of the table wins.
#include "platform/gui/IGEMainFrameInterface.h"

class IDObject;

// NoDiagram for a diagram of no listed class (or null).
IGEMainFrameInterface::DiagramType diagramKindOf(const IDObject* diagram);
