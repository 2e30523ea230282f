#pragma once
// The provider of components: active, generate, build and IDE-integration records.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IComponentUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
