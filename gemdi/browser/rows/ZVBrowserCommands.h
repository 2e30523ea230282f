/*
 * Fixes the numbers that tie browser menu entries to their commands. Each must stay unique,
 * because the number is what tells one command from another.
 */
#pragma once
// Command ids of the difference browser.
#include "gemdi/browser/grid/SuperGridIds.h"

inline constexpr unsigned ID_ZV_FIRST_DIFF = 42059;
inline constexpr unsigned ID_ZV_LAST_DIFF = 42060;
// Numeric order carries no meaning: next conflict is 38904 and previous is 38907, with unrelated
// gaps around them.
inline constexpr unsigned ID_ZV_NEXT_CONFLICT = 38904;
inline constexpr unsigned ID_ZV_PREV_CONFLICT = 38907;
inline constexpr unsigned ID_ZV_VIEW_ALL = 38896;
inline constexpr unsigned ID_ZV_VIEW_DIFF = 38897;
inline constexpr unsigned ID_ZV_VIEW_CONFLICTS = 38898;
inline constexpr unsigned ID_ZV_VIEW_UNDECIDED = 38928;
inline constexpr unsigned ID_ZV_VIEW_IN_MERGE = 38929;
inline constexpr unsigned ID_ZV_BROWSE_FROM_HERE = 38916;
// One-sided rows offer this pair only after a merge has started.
inline constexpr unsigned ID_ZV_INCLUDE_IN_MERGE = 38917;
inline constexpr unsigned ID_ZV_EXCLUDE_FROM_MERGE = 38918;
inline constexpr unsigned ID_ZV_TAKE_FROM_BASE = 38946;
inline constexpr unsigned ID_ZV_ALL_FROM_LEFT = 38925;
inline constexpr unsigned ID_ZV_ALL_FROM_RIGHT = 38926;
inline constexpr unsigned ID_ZV_DISPLAY_GRAPHICAL_INFO = 42057;
inline constexpr unsigned ID_ZV_EXPAND_ALL = 38930;
inline constexpr unsigned ID_ZV_VIEW_DIAGRAM = 38933;
// Right comes before left here, unlike the all-from-left and all-from-right pair, so a side cannot
// be worked out by adding to an id.
inline constexpr unsigned ID_ZV_VIEW_RIGHT_DIAGRAM = 38931;
inline constexpr unsigned ID_ZV_VIEW_LEFT_DIAGRAM = 38932;
inline constexpr unsigned ID_ZV_VIEW_BASE_DIAGRAM = 38938;
inline constexpr unsigned ID_ZV_VIEW_ALL_DIAGRAMS = 38934;
inline constexpr unsigned ID_ZV_MERGE_GRAPHICALLY = 38935;
inline constexpr unsigned ID_ZV_REPORT_DIFFERENCES_SELECTED = 38939;
inline constexpr unsigned ID_ZV_REPORT_DIFFERENCES_ALL = 38937;
// The decision reports lie far below the other ids, so a range check from 38896 to 38946 would
// miss them, as it would the 42057 to 42060 group.
inline constexpr unsigned ID_ZV_REPORT_DECISIONS_SELECTED = 28019;
inline constexpr unsigned ID_ZV_REPORT_DECISIONS_ALL = 28020;

// The browser's grid control.
inline constexpr int kBrowserGridControlId = 6131;
