#pragma once
// The provider of boxes: the graphic-item records alone.
#include "gemdi/contextmenus/CGIParentUCMProvider.h"

class CGIBoxUCMProvider : public CGIParentUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIParentUCMProvider::fillMenu(menu, element, context);
    }
};
