#pragma once
// The provider of stereotypes: the stereotype's image records.
#include "gemdi/contextmenus/IClassifierUCMProvider.h"

class IStereotypeUCMProvider : public IClassifierUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
