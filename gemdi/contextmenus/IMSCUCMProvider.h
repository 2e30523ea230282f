#pragma once
// The provider of sequence diagrams: the diagram records alone.
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"

class IMSCUCMProvider : public IAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IAbsDiagramUCMProvider::fillMenu(menu, element, context);
    }
};
