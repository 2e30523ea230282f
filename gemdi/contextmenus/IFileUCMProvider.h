#pragma once
// The provider of source files: generate and edit records.
#include "gemdi/contextmenus/IAbstractFileUCMProvider.h"

class IFileUCMProvider : public IAbstractFileUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
