#pragma once
// The provider of attributes: code editing of a file's attribute, the unit popup of a model-server document.
#include "gemdi/contextmenus/IVariableUCMProvider.h"

class IAttributeUCMProvider : public IVariableUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    void addUnitItems(MenuStructure* menu, IDObject* element, unsigned context);
    // Providers are plain objects here, never loaded from the model server.
    bool isLoadFromVNMode() const { return false; }
};
