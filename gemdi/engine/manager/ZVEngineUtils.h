#pragma once
// Small utilities shared by the engine and its callers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class IDObject;
class INObject;
class IProject;
class QlId;

// Deletes a project (null: nothing). Never throws: a failure is written to the trace log.
void destroyProject(IProject* project) noexcept;
// What destroyProject deletes a project with (empty: delete); tests make it fail.
using ZVProjectDeleter = std::function<void(IProject* project)>;
void setProjectDeleter(ZVProjectDeleter deleter);
// Sets the read-only flag of the element and of everything it owns.
void setReadOnlyRecursive(IDObject* element, bool readOnly);

// Loads profiles by name into a project; installed by whoever can read profiles.
using ZVProfileLoader = std::function<bool(IProject& project, const std::vector<std::string>& names)>;
void setProfileLoader(ZVProfileLoader loader);
// Loads the profiles a file names (one per line, empty lines skipped) into the active project.
// No file name is success; a file that cannot be read, or profiles that cannot be loaded, is not.
bool loadProfilesFile(IProject* project, const std::string& fileName);

// Gives the element the id unless another element of its project holds it; answers whether the
// element carries the id afterwards.
bool setElementId(IDObject* element, const QlId& id);
bool assignNewId(IDObject* element);
// Brings a class's behaviour inherited from its base classes up to date.
void updateDerivedBehavior(IDObject* element);
// A new element of the metaclass the user class name names; null when it is no named element.
INObject* elementFromString(std::string_view usrClassName);

// Appends "," (unless the list is empty) and item.
void appendToList(std::string& list, std::string_view item);
// Per channel (0x00bbggrr): (c1 * w1 + c2 * w2) / (w1 + w2); equal weights when they sum to 0.
std::uint32_t blendColors(std::uint32_t color1, std::uint32_t color2, int weight1, int weight2);
