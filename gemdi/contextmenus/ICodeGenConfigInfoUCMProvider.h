#pragma once
// The provider of configurations: active, edit, check, generate, build and IDE records.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class ICodeGenConfigInfoUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
