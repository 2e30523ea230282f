#pragma once
// Makes elements from the names of their metaclasses.
#include <cstdint>
#include <string_view>

class IDObject;

class IObjectBrokerFacade {
public:
    // A new empty element of the metaclass that the user class name ("Class") or the metaclass
    // name ("IClass") names, with a fresh id. It is kept unowned until it is placed
    // (IDObject::moveTo, unpacking an aggregate list) or released. Null for an unknown or
    // abstract metaclass.
    static IDObject* qlxString2Object(std::string_view usrClassName, std::uint32_t archive = 0xFFFFFFFFu,
                                      void* context = nullptr);
    // Deletes an element made here (or any other element, taken from its owner first).
    static void releaseObject(IDObject* element);
};
