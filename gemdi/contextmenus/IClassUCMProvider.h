#pragma once
// The provider of classes: expose an implicit part's class, the realizer, the class imports, "Make an Object".
#include "gemdi/contextmenus/IClassifierUCMProvider.h"

class IClass;

class IClassUCMProvider : public IClassifierUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // The SDL and Simulink import records of the class; nothing for null.
    static void addClassImportItems(MenuStructure* menu, const IClass* cls);
};
