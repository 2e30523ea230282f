#pragma once
// The provider of collaboration diagrams: "Format..." in every context.
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"

class ICollaborationDiagramUCMProvider : public IAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
