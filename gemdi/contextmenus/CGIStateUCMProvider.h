#pragma once
// The provider of state items: the box records, then the frame-state, sub-statechart and animation records.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIStateUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
