#pragma once
// The provider of table layouts: views, queries and the CSV import records.
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"

class ITableLayoutUCMProvider : public IAbstractTableUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
