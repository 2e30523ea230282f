/*
 * Defines the image hook with an empty body, leaving menus unchanged.
 */
#include "gemdi/contextmenus/UCMElementSubmenuHooks.h"

void UCMElementSubmenuHooks::addStereotypeImageItems(MenuStructure*, IDObject*, unsigned) {}
