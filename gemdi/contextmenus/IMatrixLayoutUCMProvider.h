#pragma once
// The provider of matrix layouts: "Create View".
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"

class IMatrixLayoutUCMProvider : public IAbstractTableUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
