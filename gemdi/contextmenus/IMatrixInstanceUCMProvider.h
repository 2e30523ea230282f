#pragma once
// The provider of matrix views: "View Matrix".
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"

class IMatrixInstanceUCMProvider : public IAbstractTableUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
