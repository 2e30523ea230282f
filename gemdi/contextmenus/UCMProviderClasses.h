#pragma once
// The provider classes, each with the provider class it derives from and a creation function when it is built.
#include <string_view>

class IMetaclassUCMProvider;

struct UCMProviderClass {
    std::string_view name;
    std::string_view base;               // empty for the root
    IMetaclassUCMProvider* (*create)();  // null while the class is not built
};

namespace UCMProviderClasses {
const UCMProviderClass* find(std::string_view name);
// The class itself when built, else the nearest built class it derives from; null when none is.
const UCMProviderClass* nearestBuilt(std::string_view name);
} // namespace UCMProviderClasses
