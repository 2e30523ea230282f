#pragma once
// The provider of swimlanes: "Decompose Swimlane" while the swimlane is not decomposed.
#include "gemdi/contextmenus/CGIBasicPartitionUCMProvider.h"

class CGIPartitionUCMProvider : public CGIBasicPartitionUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
