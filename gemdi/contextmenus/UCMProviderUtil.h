#pragma once
// Small tests and readers the providers share.
#include <string>
#include <string_view>

#include "gemdi/contextmenus/MenuData.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IProperty.h"

class CGIChart;
class IProject;
class IStateChart;

namespace UCMProviderUtil {

inline constexpr unsigned kBrowser = 1, kDiagram = 2, kRestricted = 4;

template <class... Ts> bool isAnyOf(const IDObject* element)
{
    return element && ((dynamic_cast<const Ts*>(element) != nullptr) || ...);
}

// A part that stands for a network port (stereotype "inNetworkPort" or "outNetworkPort").
bool isNetworkPortPart(const IDObject* element);

// Whether the project offers fragment simulation: a SysML project or one whose configuration enables it, and the
// environment does not block it.
bool fragmentSimulationOffered(const IProject& project);

// Registers the dynamic command of the key with the current host and binds it to the target; the command's id.
unsigned registerBoundCommand(const std::string& key, IDObject* target);

// The statechart a statechart or activity chart draws; null for other charts and for none.
IStateChart* statechartOf(const CGIChart* chart);

// A saved unit below the element, found by a walk over its unit aggregates that stops at the first.
bool aggregatesSavedUnit(const IDObject& unit);

// The element the reference names. An element of a merged diagram in the merge project may name one the merge has
// not copied yet: then the element of that id on the side the diagram was taken from (the left when undecided).
IDObject* referenced(const IDObject& from, std::string_view name);

// The model element a diagram item shows ("modelObject"), read as referenced reads it; null for no item.
inline IDObject* shownBy(const IDObject* item) { return item ? referenced(*item, "modelObject") : nullptr; }

// The record of a string id through the string table with one argument filled in.
std::string formatted(unsigned stringId, std::string_view argument);

inline unsigned grayedIf(bool condition) { return condition ? MenuData::kGrayed : 0u; }

// The property's text on the element; empty when the element or the property is missing.
inline std::string propertyText(const IDObject* element, std::string_view subject, std::string_view metaclass,
                                std::string_view key)
{
    const IProperty* property = element ? element->doGetProperty(subject, metaclass, key) : nullptr;
    return property ? property->getValue() : std::string();
}

inline bool propertyBool(const IDObject* element, std::string_view subject, std::string_view metaclass,
                         std::string_view key)
{
    const IProperty* property = element ? element->doGetProperty(subject, metaclass, key) : nullptr;
    return property && property->getBool();
}

} // namespace UCMProviderUtil
