#pragma once
// The provider of connectors (port connectors, fork and join bars, decision diamonds, pins): the graphic-item
// records, then the display, flip and port records.
#include "gemdi/contextmenus/CGIParentUCMProvider.h"

class CGIConnectorUCMProvider : public CGIParentUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
