#pragma once
// The provider of association ends and parts: navigation to the context.
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IMetaLinkUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
