#pragma once
// Printing through the print module (platform/print), loaded on first use.
#include "platform/print/QlPrintRequest.h"

#include <string>

namespace FxPrinting {
// Carries the request out in the module; false, with a message to the user, when the module cannot
// be loaded.
bool Run(const QlPrintRequest& request);
// The module file this program loads: the installed one beside bin/, else, for a program of the
// build folder, the build folder's; empty when there is none.
std::string ModulePath();
} // namespace FxPrinting
