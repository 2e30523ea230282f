#pragma once
// The element submenus the providers call but do not build; each does nothing until the submenus are connected.
class IDObject;
class MenuStructure;

namespace UCMElementSubmenuHooks {
// The stereotype's image records (the "Associated Image" popup).
void addStereotypeImageItems(MenuStructure* menu, IDObject* element, unsigned context);
} // namespace UCMElementSubmenuHooks
