#pragma once
// The provider of diagram frames: the box records and, for a frame of an element, the "Ports" popup.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIDiagramFrameUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
