#pragma once
// The state icons of the attribute grid's difference and decision cells, and their texts.
#include <string>

#include "gemdi/engine/compare/SZVModification.h"

namespace ZVAttrGridIcons {
// The difference icon of an attribute's record; -1 for none.
int differenceIcon(const SZVModification& status);
// The decision icon of an attribute (kind not None); -1 for none.
int decisionIcon(bool graphicallyMerged, enumZVMergeSide decision, bool decidedAutomatically);
// The tooltip and status text of an icon; empty for an icon without one.
std::string iconText(int icon);
} // namespace ZVAttrGridIcons
