#pragma once
// The provider of actions: their menu keeps none of the provider records.
#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"

class IActionUCMProvider : public IDObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        if (!menu) return;
        addEditItems(menu, element, context);
        while (!menu->empty()) menu->removeAt(menu->size() - 1);
    }
};
