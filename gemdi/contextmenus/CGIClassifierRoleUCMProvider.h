#pragma once
// The provider of role boxes: the box records alone.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIClassifierRoleUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIBoxUCMProvider::fillMenu(menu, element, context);
    }
};
