#pragma once
// The provider of named elements: the base records alone.
#include "gemdi/contextmenus/IDObjectUCMProvider.h"

class INObjectUCMProvider : public IDObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IDObjectUCMProvider::fillMenu(menu, element, context);
    }
};
