#pragma once
// The provider of generic element boxes: the open record of an activity.
#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"

class CGIGenericElementUCMProvider : public CGIBaseModelElementUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
