#pragma once
// The providers of combined fragments and their operands: guard display and the product decision; an operand
// gets its fragment's records.
#include "gemdi/contextmenus/CGIBasicPartitionUCMProvider.h"
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIBasicPartitionFrameUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        CGIBoxUCMProvider::fillMenu(menu, element, context);
    }
};

class CGIMscInteractionOperatorUCMProvider : public CGIBasicPartitionFrameUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIMscInteractionOperandUCMProvider : public CGIBasicPartitionUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
