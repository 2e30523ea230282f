#pragma once
// How a property is shown and edited, decided from its type description.
#include <cstdint>

#include "platform/fx/FxTypeDesc.h"

enum class GEPropertyKind : uint32_t {
    Unsupported = 0,
    Plain = 1,
    Color = 2,
    Font = 3,
    Enumeration = 4,
    Picture = 5,
    Boolean = 6,
};

// The kind of a type description; declared (optional) gets the type's VT_ code, that of the
// description followed through pointers and aliases.
GEPropertyKind GetPropertyKind(const SFxTypeDesc* desc, VARTYPE* declared = nullptr);
