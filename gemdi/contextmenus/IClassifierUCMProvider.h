#pragma once
// The provider of classifiers: the code records (check, spell check, generate, edit, roundtrip, simulate).
#include "gemdi/contextmenus/IUnitUCMProvider.h"

class IClassifierUCMProvider : public IUnitUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;

    // The code group; also run for graphic connectors and parts.
    void addCodeItems(MenuStructure* menu, IDObject* element, unsigned context);
};
