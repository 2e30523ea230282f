#pragma once
// The kinds of output window with their titles, and the values the windows share.
#include <cstddef>
#include <string_view>

#include "gemdi/browser/IZeltaVineEnvInterface.h"

namespace ZVOutputKinds {
inline constexpr int Count = 3;
// Colour of the failure line of a log file that cannot be created (red, 0x00bbggrr).
inline constexpr unsigned FailureColour = 0x0000FF;
// The most characters a window holds before it starts again with the overflow notice. QTextEdit
// stays responsive well beyond this; the log file and the peers still get every text.
inline constexpr std::size_t DefaultTextLimit = 4'000'000;
// The window message of New Window: the user range plus 10; wParam is the kind.
inline constexpr unsigned WM_ZV_NEW_OUTPUT_BAR = 0x040A;
// Menu 133 of an output window's text and its commands.
inline constexpr unsigned ContextMenu = 133;
inline constexpr unsigned Clear = 57633;
inline constexpr unsigned Copy = 57634;
inline constexpr unsigned Paste = 57637;
inline constexpr unsigned SelectAll = 57642;
inline constexpr unsigned Print = 38011;
inline constexpr unsigned NewWindow = 32773;
// Child ids of the text control.
inline constexpr unsigned ReportTextId = 4280;
inline constexpr unsigned LogTextId = 4282;

std::string_view title(enumZVOutpuWindow kind);
unsigned textId(enumZVOutpuWindow kind);
// "Failed to create log file %s\n" filled with path.
std::string failedLogFileText(std::string_view path);
// The text shown in place of an append that would overflow the window (string 47588).
std::string_view overflowNotice();
// Every line feed that does not follow a carriage return becomes CR LF.
std::string normalizeLineEnds(std::string_view text);
} // namespace ZVOutputKinds
