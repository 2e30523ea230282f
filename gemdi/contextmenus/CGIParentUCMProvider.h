#pragma once
// The provider of graphic items that hold others: the graphic-item records alone.
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"

class CGIParentUCMProvider : public CGIObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIObjectUCMProvider::fillMenu(menu, element, context);
    }
};
