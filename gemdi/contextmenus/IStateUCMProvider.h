#pragma once
// The provider of states: the nested diagram, navigation to a call's operation.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IStateUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
