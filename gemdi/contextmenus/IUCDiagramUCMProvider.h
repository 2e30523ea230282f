#pragma once
// The provider of use-case diagrams: the diagram records alone.
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"

class IUCDiagramUCMProvider : public IAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IAbsDiagramUCMProvider::fillMenu(menu, element, context);
    }
};
