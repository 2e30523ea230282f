#pragma once
// The provider of the entries common to every model element and graphic item; the root of all providers.
#include "gemdi/contextmenus/IMetaclassUCMProvider.h"
#include "platform/repository/IUCMProviderFactory.h"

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
    // The element submenus (stereotypes, "Change to", refactoring, order of types, product decisions).
    virtual void addElementSubmenus(MenuStructure* menu, IDObject* element, unsigned context);
    // Each appends one submenu (or entry) when it applies; the providers call them as they need.
    void addStereotypeItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addChangeToItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addSelectionChangeToItems(MenuStructure* menu, const INObjectList& selection);
    // The new-term targets of "Change to" into list; count grows by the entries made.
    void addNewTermChangeToItems(IDObject* element, MenuStructure& list, int& count);
    void addRefactorItems(MenuStructure* menu, IDObject* modelElement);
    void addProductDecisionItems(MenuStructure* menu, IDObject* element);
    void addImageItems(MenuStructure* menu, IDObject* element, unsigned context);
    void addStereotypeImageItems(MenuStructure* menu, IDObject* element);
    bool isCodeCommandAvailable(unsigned command, IDObject* element);
};
