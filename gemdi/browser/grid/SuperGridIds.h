#pragma once
// Command ids the tree grid sends to its owner, its notice and its timers.

inline constexpr unsigned ID_ZV_NEXT_DIFF = 38902;
inline constexpr unsigned ID_ZV_PREV_DIFF = 38903;
inline constexpr unsigned ID_ZV_TAKE_FROM_RIGHT = 38923;
inline constexpr unsigned ID_ZV_TAKE_FROM_LEFT = 38924;

// Sent to the owner when a different item becomes the selected one.
inline constexpr int SGN_SELCHANGED = -401;

// Hover and tooltip timers, with their periods in milliseconds.
inline constexpr int IDT_ZV_GRID_HOVER = 556;
inline constexpr int IDT_ZV_GRID_TOOLTIP_GUARD = 557;
inline constexpr int IDT_ZV_TOOLTIP_HIDE = 558;
inline constexpr int IDT_ZV_TOOLTIP_POLL = 559;
inline constexpr int kGridHoverMs = 400;
inline constexpr int kGridTooltipGuardMs = 50;
inline constexpr int kTooltipHideMs = 5000;
inline constexpr int kTooltipPollMs = 100;
