#pragma once
// The provider at the root of the diagrams: "Populate..." and "Animate".
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IVeryAbsDiagramUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
