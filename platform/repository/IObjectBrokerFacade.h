#pragma once
// Makes elements from the names of their metaclasses.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // The names of the active project's new-term stereotypes whose metaclass list names the user
    // class name, in model order.
    static std::vector<std::string> getNewTermsDerivedFromMetaClass(std::string_view usrClassName);
};
