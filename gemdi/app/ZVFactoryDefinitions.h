#pragma once
// The factory definitions of the program's settings (subject ZeltaVine): section, key, type, default
// and, for enumerations, the values. Installed as the repository's factory properties at start-up,
// so that the settings readers' factory step finds them and the Preferences dialog lists them.
#include <span>

#include "platform/repository/IProperty.h"

struct SZVFactoryDefinition {
    const char* section;
    const char* key;
    IProperty::Type type;
    const char* defaultValue;
    const char* enumValues;   // "," or ";" separated; empty for other types
};

class ZVFactoryDefinitions {
public:
    ZVFactoryDefinitions() = delete;
    static std::span<const SZVFactoryDefinition> table();
    // Puts every definition into the factory properties (again: replaces them).
    static void install();
    // Removes them (tests).
    static void uninstall();
};
