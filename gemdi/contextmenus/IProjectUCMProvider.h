#pragma once
// The provider of projects: "Set as &Active Project" and "Format...".
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IProjectUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
