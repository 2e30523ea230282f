#pragma once
// The provider of operations, receptions and events: "Copy Arguments" after "Copy".
#include "gemdi/contextmenus/IClassifierUCMProvider.h"

class IInterfaceItemUCMProvider : public IClassifierUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
