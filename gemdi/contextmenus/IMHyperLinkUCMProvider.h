#pragma once
// The provider of hyperlinks: the hyperlink record.
#include "gemdi/contextmenus/IAbsDependencyUCMProvider.h"

class IMHyperLinkUCMProvider : public IAbsDependencyUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
