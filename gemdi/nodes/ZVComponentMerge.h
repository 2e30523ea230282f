#pragma once
// Steps the pair and the one-sided component node share.
#include <string>

class ICodeGenConfigInfo;
class IDObject;
class IZVTreeNode;
class PackedObject;

namespace ZVComponentMerge {
// Display name of the component's active configuration; "" when it has none.
std::string activeConfigName(const IDObject* component);
// The merge project's component when the project node chose one of the given elements (made
// when the merge project has none; projectComponent tells), else a new element like the first.
IDObject* mergedComponentFor(const IZVTreeNode& node, IDObject* first, IDObject* second, bool& projectComponent);
// Makes the merged component the merge project's component again once it is complete (it took
// the compared component's id).
void bindProjectComponent(IDObject* merged);
// The shown value of the row "active config" goes into the handles as the merged configuration
// of that name; without the row, fallback names the configuration to keep ("" none).
void putActiveConfig(IZVTreeNode& node, PackedObject& packed, const std::string& fallback);
// Message 29001 when the active configuration is left out of the merge; true when reported.
bool reportExcludedActiveConfig(ICodeGenConfigInfo* config);
} // namespace ZVComponentMerge
