#pragma once
// The provider of statechart charts: the graphic-item records, then animation, inheritance and "Simulate".
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"

class CGIStateChartUCMProvider : public CGIObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
