#pragma once
// A project read with its nested units in which a listed unit's file could not be read: the
// repository keeps such a unit as a stub, which a comparison would take for an empty unit.
#include <string>

class IProject;

namespace ZVMissingUnits {
// The message for the first unit of project whose file is missing ("" when every one was read):
// the listing file, its line, and the unit's file with the reason.
std::string describeFirst(const IProject& project);
} // namespace ZVMissingUnits
