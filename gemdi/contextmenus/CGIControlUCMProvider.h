#pragma once
// The provider of panel controls: the box records, with "Features..." opening the control's property sheet.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIControlUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
