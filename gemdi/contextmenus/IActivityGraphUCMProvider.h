#pragma once
// The provider of activities: open, inheritance, main-behaviour, simulation and unit records.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IActivityGraphUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
