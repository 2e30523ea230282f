#pragma once
// The provider of dependencies: navigation to the depends-on element.
#include "gemdi/contextmenus/IAbsDependencyUCMProvider.h"

class IDependencyUCMProvider : public IAbsDependencyUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // Also used by the providers of other dependency kinds.
    static void addNavigateToDependsOnItem(MenuStructure* menu, IDObject* element, unsigned context);
};
