#pragma once
// How many elements a reference of a metaclass may hold. A reference listed for a metaclass
// holds for its subclasses too; a subclass entry overrides its base's.
#include <string_view>

struct MetaClass;

class CMetaClassAssociationDetails {
public:
    static constexpr int Unknown = 0;   // not listed
    static constexpr int Many = -1;

    // 1, Many, or Unknown for the reference on elements of mc.
    static int getMultiplicity(const MetaClass& mc, std::string_view reference);
    // Libraries above the repository (graphic items) add the references of their classes.
    static void registerMultiplicity(std::string_view metaclassName, std::string_view reference, int multiplicity);
};
