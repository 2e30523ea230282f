#pragma once
// The provider of statechart diagrams: the diagram records and, for one of several views, "Set As Main Diagram".
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"

class IStateChartDiagramUCMProvider : public IAbsDiagramUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
