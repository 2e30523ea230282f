#pragma once
// The provider of diagrams: the diagram records alone.
#include "gemdi/contextmenus/IVeryAbsDiagramUCMProvider.h"

class IAbsDiagramUCMProvider : public IVeryAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IVeryAbsDiagramUCMProvider::fillMenu(menu, element, context);
    }
};
