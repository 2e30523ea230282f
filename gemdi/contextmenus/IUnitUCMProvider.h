#pragma once
// The provider of units: the unit records (the "Unit" popup or the single create and compare records) and the
// configuration-management popup.
#include "gemdi/contextmenus/INObjectUCMProvider.h"

class IUnitUCMProvider : public INObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;

    void addUnitItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addConfigurationManagementItems(MenuStructure* menu, IDObject* element, unsigned context);

    // The name of the configuration-management tool whose commands have a version tree; compared without case.
    static const char* versionTreeToolName();
    // Whether the provider itself loads from the model server: providers are plain objects here, so never.
    bool isLoadFromVNMode() const { return false; }
};
