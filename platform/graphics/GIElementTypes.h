#pragma once
// The element type number an item of a graphic class has when it stores none: the number of the
// class, else of its nearest base class that has one.
#include <optional>

struct MetaClass;

// Empty for classes of no particular kind (plain boxes, arrows, charts in general).
std::optional<int> giClassElementType(const MetaClass& cls);
