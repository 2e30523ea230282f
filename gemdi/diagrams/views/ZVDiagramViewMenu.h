#pragma once
// The menu of the diagram views (resource 4849): the comparison's menus with the diagram
// commands under View and printing under File.
#include <memory>

class CMenu;

inline constexpr unsigned IDR_ZV_DIAGRAM_VIEW_MENU = 4849;
// The template of hidden views (no menu of its own).
inline constexpr unsigned IDR_ZV_HIDDEN_DIAGRAM_VIEW = 6129;

std::unique_ptr<CMenu> makeDiagramViewMenu();
