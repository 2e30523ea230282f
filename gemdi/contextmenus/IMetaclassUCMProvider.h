#pragma once
// A provider of context-menu records for the elements of one metaclass; one object serves one menu.
class IDObject;
class MenuStructure;

class IMetaclassUCMProvider {
public:
    virtual ~IMetaclassUCMProvider() = default;
    // Appends the element's records in the context (1 browser, 2 diagram, 4 restricted).
    virtual void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) = 0;
};
