#pragma once
// The holds of a node's mixed-decision recompute while the node decides its own subtree (see
// IZVTNDouble::setDecision and IZVTreeNode::propagateDecisionUp).
#include "gemdi/engine/support/ZVHeldRecomputes.h"
#include "gemdi/engine/compare/SZVModification.h"

class IZVTreeNode;
struct ZVMixedDecisionsTag;
using ZVMixedDecisionHolds = ZVHeldRecomputes<IZVTreeNode, enumZVMergeSide, ZVMixedDecisionsTag>;
