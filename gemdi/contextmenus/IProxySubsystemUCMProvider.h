#pragma once
// The provider of proxy packages that stand for a remote project, database or collection.
#include "gemdi/contextmenus/IDObjectUCMProvider.h"

class IProxySubsystemUCMProvider : public IDObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // Forgets the two General settings so that the next menu reads them again.
    static void resetSettings();
};
