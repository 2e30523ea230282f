#pragma once
// The provider of graphic items: the records every item can have (reference diagrams, hyperlinks, ports,
// the host's line-shape and user-point entries, z-order).
#include "gemdi/contextmenus/IDObjectUCMProvider.h"

class CGIObjectUCMProvider : public IDObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // The graphic-item records, after the base records when withBaseItems.
    void fillGraphicItemMenu(MenuStructure* menu, IDObject* element, unsigned context, bool withBaseItems);

protected:
    // True for the providers of connectors, which add the classifier's code records too.
    virtual bool isConnectorProvider() const { return false; }
};
