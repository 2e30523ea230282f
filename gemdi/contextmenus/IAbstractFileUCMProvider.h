#pragma once
// The provider of files and folders: the unit records alone.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IAbstractFileUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IUnitUCMProvider::fillMenu(menu, element, context);
    }
};
