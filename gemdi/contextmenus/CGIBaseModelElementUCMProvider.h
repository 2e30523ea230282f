#pragma once
// The provider of model-element boxes: "Open File" for an embedded file.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIBaseModelElementUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
