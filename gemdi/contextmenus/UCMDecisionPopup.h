#pragma once
// The "Decision for Active Product" popup of sequence-diagram items: the three decisions, the current one
// marked and disabled.
class IDObject;
class MenuStructure;

namespace UCMDecisionPopup {
// Nothing without an active product definition or when the element is no user-choice element.
void add(MenuStructure* menu, IDObject* element);
} // namespace UCMDecisionPopup
