#pragma once
// Steps the element-kind nodes share.
#include <string>
#include <string_view>

class CZeltaVineManager;
class IDObject;
class IProject;
class IZVTreeNode;

namespace ZVNodeSupport {
// Display name of the first element of the element's reference; "" when it has none.
std::string firstReferenceName(const IDObject* element, std::string_view reference);
// Whether the element's reference holds at least one handle.
bool hasReference(const IDObject* element, std::string_view reference);
// The registered node of the element (nothing is built); null without a manager.
IZVTreeNode* registeredNode(IDObject* element);
// The merge project of the open comparison; null without one.
IProject* mergeProject();
// A new element of the element's user class, kept unowned until it is placed; a stub for a stub.
IDObject* newElementLike(const IDObject* element);
// Installs the taken side's ids and lists the merged element among that side's units.
void activateTakenSide(bool left, IDObject* merged);
// Shows an inconsistency of the merge as an error box.
void reportInconsistency(const std::string& text);
} // namespace ZVNodeSupport
