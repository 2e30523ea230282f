#pragma once
// The graphic editor's own command ids.
inline constexpr unsigned ID_GE_ZOOM_IN = 36790;
inline constexpr unsigned ID_GE_ZOOM_OUT = 36791;
inline constexpr unsigned ID_GE_ZOOM_TO_FIT = 44560;
// Opens the diagram the single selected item leads to (a state's sub-statechart).
inline constexpr unsigned ID_GE_OPEN_SUB_STATECHART = 36904;
// Sent to a view's window: the scene is drawn again from the chart (items added or moved).
inline constexpr unsigned ID_ZV_REFRESH = 36792;
// The update hint of the undo manager (ConcreteUndoer::kUndoHint): items came and went, so the
// view draws its scene again.
inline constexpr long GE_HINT_UNDO = 3;
// The property sheet of the selected panel control item (only while the chart is edited).
inline constexpr unsigned ID_GE_CONTROL_PROPERTIES = 5435;
