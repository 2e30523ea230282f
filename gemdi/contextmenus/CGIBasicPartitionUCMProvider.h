#pragma once
// The provider of partitions: the model-element box records alone.
#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"

class CGIBasicPartitionUCMProvider : public CGIBaseModelElementUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIBaseModelElementUCMProvider::fillMenu(menu, element, context);
    }
};
