#pragma once
// The provider of notes and comments: "Edit Text" with the note or comment records.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIAnnotationUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
