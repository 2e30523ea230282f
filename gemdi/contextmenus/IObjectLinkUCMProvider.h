#pragma once
// The provider of links between objects: navigation to the instantiated relation.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IObjectLinkUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
