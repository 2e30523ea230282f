#pragma once
// The provider of information items: the "Change to" popup.
#include "gemdi/contextmenus/IClassifierUCMProvider.h"

class IInformationItemUCMProvider : public IClassifierUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
