#pragma once
// The provider of statechart connectors: navigation to the partner connector.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IConnectorUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
