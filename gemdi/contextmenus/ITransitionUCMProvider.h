#pragma once
// The provider of transitions: navigation to the source or the target.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class ITransitionUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
