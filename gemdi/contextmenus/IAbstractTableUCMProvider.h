#pragma once
// The provider of tables and matrices: the unit records alone.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IAbstractTableUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IUnitUCMProvider::fillMenu(menu, element, context);
    }
    // "Create View", for the layouts.
    static void addCreateViewItem(MenuStructure* menu);
};
