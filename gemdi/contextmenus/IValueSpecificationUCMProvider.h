#pragma once
// The provider of value specifications: the named-element records alone.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IValueSpecificationUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        INObjectUCMProvider::fillMenu(menu, element, context);
    }
};
