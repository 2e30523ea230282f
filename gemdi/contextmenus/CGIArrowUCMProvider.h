#pragma once
// The provider of arrows: the graphic-item records alone.
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"

class CGIArrowUCMProvider : public CGIObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIObjectUCMProvider::fillMenu(menu, element, context);
    }
};
