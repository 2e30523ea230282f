#pragma once
// What the matching asks of the comparison manager and the settings, in one place.
#include <cstdint>
#include <string>

class IDObject;
class IZVCmpObject;
class IZVTreeNode;

namespace ZVMatchingEnvironment {
// The global manager's mode; Session (4) when there is no manager.
std::uint32_t managerMode();
// The global manager's matching name of element (its calculated name without a manager).
std::string matchingName(IDObject* element, IDObject* context1, IDObject* context2);
// The node registered for the reference's element (building the tree down to it); null
// without a manager.
IZVTreeNode* findNode(const IZVCmpObject& reference);
// The global manager's "ElementMatchRule" answer (CZeltaVineManager::isGuidMatchingOn); false
// without a manager.
bool isGuidMatchingOn();
// "DisableNonExistingURMerge" from the profile, read once per process.
bool isNonExistingURMergeDisabled();
// Forgets the setting (resetProcessCaches).
void resetSettings();
} // namespace ZVMatchingEnvironment

// Elements known only by handle are matched by their handle text: in Session mode unless
// "DisableNonExistingURMerge" is on.
bool isHandleBasedMatchingAllowed();
