#pragma once
// The user name of the metaclass that a drawing-tool command creates.
#include <string>

namespace ZVToolMetaClassNames {
// Empty for a command that creates none.
std::string forCommand(int command);
} // namespace ZVToolMetaClassNames
