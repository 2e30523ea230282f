#pragma once
// What the statechart item providers share: the class's override flag and records on registered commands.
#include <string>

class CGIObject;
class IClass;
class MenuStructure;

namespace UCMStatechartRecords {

// Bit 0 of the class's "overrideFlags": the class overrides the statechart it inherits.
bool overridesStatechart(const IClass& cls);
// Registers key with the host, binds it to the item and appends the record on that command (group 8).
void addRegisteredItem(MenuStructure* menu, unsigned text, const char* key, CGIObject* item, unsigned flags);

} // namespace UCMStatechartRecords
