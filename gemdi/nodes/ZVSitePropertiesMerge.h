#pragma once
// The merged project's site properties (the `!` lines of a project file), merged as its values are.
class IProject;

namespace ZVSitePropertiesMerge {
// Gives merged every site property of the sides: a property the sides agree on as it is; one that
// only one side changed from the base (added, changed or removed) as that side has it; any
// other difference as the taken side has it.
void mergeInto(IProject& merged, const IProject* left, const IProject* right, const IProject* base, bool leftTaken);
} // namespace ZVSitePropertiesMerge
