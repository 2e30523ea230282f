#pragma once
// The providers of class boxes and object instances: the class records, the graphic-item records, the realizer
// record and the object records.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIBasicClassUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIClassUCMProvider : public CGIBasicClassUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIBasicClassUCMProvider::fillMenu(menu, element, context);
    }
};

// An object of an implicit class gets the class-box records, any other object only the box records.
class CGIObjectInstanceUCMProvider : public CGIClassUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
