#pragma once
// The provider of references to other sequence diagrams: open or create the reference, the product decision.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIMscInteractionOccurrenceUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
