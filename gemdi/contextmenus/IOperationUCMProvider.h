#pragma once
// The provider of operations and receptions: navigation to a reception's event, the flowchart records.
#include "gemdi/contextmenus/IInterfaceItemUCMProvider.h"

class IOperationUCMProvider : public IInterfaceItemUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
