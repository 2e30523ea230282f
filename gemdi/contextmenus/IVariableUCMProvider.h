#pragma once
// The provider of variables: the named-element records alone.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IVariableUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        INObjectUCMProvider::fillMenu(menu, element, context);
    }
};
