#pragma once
// The provider of events: the interface-item records alone.
#include "gemdi/contextmenus/IInterfaceItemUCMProvider.h"

class IEventUCMProvider : public IInterfaceItemUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IInterfaceItemUCMProvider::fillMenu(menu, element, context);
    }
};
