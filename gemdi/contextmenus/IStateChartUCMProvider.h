#pragma once
// The provider of statecharts: open, inheritance, main-behaviour and simulation records.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IStateChartUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
