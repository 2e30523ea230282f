#pragma once
// The provider of class-diagram charts: the graphic-item records and "Freeze Compartment Content".
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"

class CGIClassChartUCMProvider : public CGIObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
