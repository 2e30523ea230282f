#pragma once
// The provider of deployment diagrams: "Format..." in every context.
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"

class IDeploymentDiagramUCMProvider : public IAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
