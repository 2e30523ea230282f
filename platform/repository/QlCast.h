#pragma once
// Type tests of model elements through their metaclass: the answer dynamic_cast gives, from a
// short walk up the metaclass chain instead of a search of the C++ type information.
#include <type_traits>

#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"

template <class T> bool qlIsA(const IDObject* element)
{
    static_assert(std::is_same_v<typename T::QlMetaClassOwner, T>, "T must declare its own metaclass");
    return element && element->metaClass().isA(T::staticMetaClass());
}

template <class T> T* qlCast(IDObject* element)
{
    return qlIsA<T>(element) ? static_cast<T*>(element) : nullptr;
}

template <class T> const T* qlCast(const IDObject* element)
{
    return qlIsA<T>(element) ? static_cast<const T*>(element) : nullptr;
}
