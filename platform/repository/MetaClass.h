#pragma once
// Run-time descriptor of a metaclass: name, base, whether it is abstract or a unit,
// and how to make an empty element of it. The C++ class hierarchy mirrors it, so
// dynamic_cast answers the same questions as isA().
#include <string>
#include <string_view>
#include <vector>

class IDObject;

struct MetaClass {
    std::string_view name;          // "IClass", "CGIBox"
    const MetaClass* parent;        // null for IDObject
    bool isAbstract;
    bool isUnit;                    // elements of it are units (may live in a file of their own)
    IDObject* (*create)();          // null when abstract

    bool isA(const MetaClass& other) const;
    // The name users see: "Class" for IClass, class name unchanged for graphic items.
    std::string_view userName() const;

    // Lookup by name among every registered metaclass; null when unknown.
    static const MetaClass* find(std::string_view name);
    static const std::vector<const MetaClass*>& all();
    // Libraries above the repository (graphic items) add their classes here.
    static void registerClass(const MetaClass& mc);
};

// Declares the run-time class of one metaclass inside its class body.
#define QL_METACLASS(Cls)                                                     \
public:                                                                       \
    using QlMetaClassOwner = Cls;                                             \
    static const MetaClass& staticMetaClass();                                \
    const MetaClass& metaClass() const override { return staticMetaClass(); } \
                                                                              \
private:
