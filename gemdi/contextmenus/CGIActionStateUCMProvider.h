#pragma once
// The providers of action and block states: the graphic-item records without the state records, then the
// action's text, pin and conversion records, or the block's sub-chart records.
#include "gemdi/contextmenus/CGIStateUCMProvider.h"

class CGIActionStateUCMProvider : public CGIStateUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIBlockStateUCMProvider : public CGIActionStateUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
