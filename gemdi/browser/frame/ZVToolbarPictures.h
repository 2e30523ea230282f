#pragma once
// The 16-pixel pictures of the main frame's toolbar buttons, drawn by the program.
#include <QIcon>

namespace ZVToolbarPictures {
// The picture of a command's button; a plain square for a command without its own.
QIcon icon(unsigned command);
// The off picture of the highlight button.
QIcon highlightOff();
} // namespace ZVToolbarPictures
