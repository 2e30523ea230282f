/*
 * Gives the main frame's commands, messages, timers and status panes their numbers; further
 * command ids come in through the included headers.
 */
#pragma once
// Command, bar and timer ids of the main frame.
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "platform/fx/FxDefs.h"

// The command ids below all differ. The toolbar pictures are looked up by this number, so two
// commands with one value would show the same picture.
inline constexpr unsigned ID_ZV_UNDO = 4304;
inline constexpr unsigned ID_ZV_REDO = 4305;
inline constexpr unsigned ID_ZV_START_MERGE = 38914;
inline constexpr unsigned ID_ZV_NEW_DIFF_BROWSER = 38915;
inline constexpr unsigned ID_ZV_SYNCHRONIZED_SCROLLING = 38013;
inline constexpr unsigned ID_ZV_HIGHLIGHT_DIFFERENCES = 38012;
inline constexpr unsigned ID_ZV_PRINT_ACTIVE = 38944;
inline constexpr unsigned ID_ZV_OUTPUT_PRINT = 38011;
inline constexpr unsigned ID_ZV_VIEW_OUTPUT_WINDOW = 38936;
inline constexpr unsigned ID_ZV_VIEW_COMPARED_UNITS = 38945;
inline constexpr unsigned ID_ZV_IGNORE_GRAPHICAL_DIFFS = 38941;
inline constexpr unsigned ID_ZV_PREFERENCES = 38942;
inline constexpr unsigned ID_ZV_FEATURES = 37199;
inline constexpr unsigned ID_ZV_VIEW_ALL_SUB_DIAGRAMS = 39011;
inline constexpr unsigned ID_ZV_SUPPORT_REQUEST = 7247;
inline constexpr unsigned ID_ZV_CLI_OPTIONS_HELP = 38955;
inline constexpr unsigned ID_ZV_ZOOM_IN = 36790;
inline constexpr unsigned ID_ZV_ZOOM_OUT = 36791;
inline constexpr unsigned ID_ZV_ZOOM_TO_SELECTION = 44563;
inline constexpr unsigned ID_ZV_PAN = 44545;
inline constexpr unsigned ID_ZV_ZOOM_TO_FIT = 44560;
inline constexpr unsigned ID_ZV_UNDO_ZOOM = 36811;
inline constexpr unsigned ID_ZV_ZOOM_LAST = 64310;

// Messages of the frame.
inline constexpr unsigned WM_ZV_CLOSE_CHART_VIEWS = 0x9159;
// Counted from WM_USER, 0x0400, where a window's private messages begin: this one is 0x040A, and
// the last, at plus 3820, is 0x12EC.
inline constexpr unsigned WM_ZV_NEW_OUTPUT_BAR = WM_USER + 10;
inline constexpr unsigned WM_ZV_BROWSER_SERVER_CALLBACK = WM_USER + 11;
inline constexpr unsigned WM_ZV_HIDE_FEATURES_VIEW = WM_USER + 3820;

// Timers.
inline constexpr unsigned IDT_ZV_MARKER_BLINK = 555;
// A window tells its timers apart by id, so this must stay different from the blink timer's 555
// wherever both run.
inline constexpr unsigned IDT_ZV_HELP_REPEAT = 1;
// One step each 250 ms makes four blink steps a second.
inline constexpr unsigned kMarkerBlinkMs = 250;
inline constexpr unsigned kHelpRepeatMs = 4000;

// The status panes.
inline constexpr unsigned kStatusPanes[] = {4220, 4203, 4204};
