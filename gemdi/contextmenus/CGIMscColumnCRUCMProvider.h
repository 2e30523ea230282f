#pragma once
// The providers of lifelines: the reference, code, behaviour and animation records of the lifeline's class.
#include "gemdi/contextmenus/CGIConnectorUCMProvider.h"

class CGIMscColumnUCMProvider : public CGIConnectorUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIConnectorUCMProvider::fillMenu(menu, element, context);
    }
};

class CGIMscColumnCRUCMProvider : public CGIMscColumnUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
