#pragma once
// The provider of parts: the class menu for an implicit part, else navigation, create implicit and code records.
#include "gemdi/contextmenus/IMetaLinkUCMProvider.h"

class IPartUCMProvider : public IMetaLinkUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
