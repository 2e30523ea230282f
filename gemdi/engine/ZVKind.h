#pragma once
// Metaclass tests for hot paths: a walk up the metaclass descriptors (pointer compares)
// instead of dynamic_cast, which compares type names level by level. The C++ classes
// mirror the metaclasses with single inheritance, so both give the same answer.
#include "platform/repository/IDObject.h"

template <class T> bool isKind(const IDObject* element)
{
    return element && element->metaClass().isA(T::staticMetaClass());
}

template <class T> const T* asKind(const IDObject* element)
{
    return isKind<T>(element) ? static_cast<const T*>(element) : nullptr;
}
