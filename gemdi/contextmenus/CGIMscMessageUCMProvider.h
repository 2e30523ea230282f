#pragma once
// The providers of sequence messages and execution occurrences: "Select Message" over the receiving class's
// operations, and the base records that do not apply removed or disabled.
#include "gemdi/contextmenus/CGIArrowUCMProvider.h"
#include "gemdi/contextmenus/CGIConnectorUCMProvider.h"

class CGIMscMessageUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIMscExecutionOccurrenceUCMProvider : public CGIConnectorUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
