#pragma once
// The provider of instance values: the records of the value base provider alone.
#include "gemdi/contextmenus/IValueSpecificationUCMProvider.h"

class IInstanceValueUCMProvider : public IValueSpecificationUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IValueSpecificationUCMProvider::fillMenu(menu, element, context);
    }
};
