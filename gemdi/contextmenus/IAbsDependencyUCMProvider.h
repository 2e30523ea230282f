#pragma once
// The provider of relations that depend on an element: the named-element records alone.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IAbsDependencyUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        INObjectUCMProvider::fillMenu(menu, element, context);
    }
};
