#pragma once
// The provider of table views: "Add to History" or "View Table".
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"

class ITableInstanceUCMProvider : public IAbstractTableUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
