#pragma once
// The provider of the entries common to every model element and graphic item; the root of all providers.
#include "gemdi/contextmenus/IMetaclassUCMProvider.h"

class IDObjectUCMProvider : public IMetaclassUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;

    void addFeaturesItem(MenuStructure* menu, IDObject* element, unsigned context);
    void addEditItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addNavigateItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addDisplayItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addViewInstanceReferenceItem(MenuStructure* menu, IDObject* element, unsigned context);
    void addPairMatchingItem(MenuStructure* menu, IDObject* element, unsigned context);
    void addFormatItem(MenuStructure* menu, IDObject* element, unsigned context);
    // The element submenus (stereotypes, "Change to", refactoring, product decisions).
    virtual void addElementSubmenus(MenuStructure* menu, IDObject* element, unsigned context);
    bool isCodeCommandAvailable(unsigned command, IDObject* element);
};
