#pragma once
// The provider of embedded files: its open and edit records.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IEmbededFileUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
