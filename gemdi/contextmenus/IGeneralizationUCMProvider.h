#pragma once
// The provider of generalizations: navigation to the super class.
#include "gemdi/contextmenus/IAbsDependencyUCMProvider.h"

class IGeneralizationUCMProvider : public IAbsDependencyUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
