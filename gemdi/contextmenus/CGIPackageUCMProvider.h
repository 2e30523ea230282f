#pragma once
// The provider of package boxes: the package records without "Format...", the graphic-item records and the
// adopt record.
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"

class CGIPackageUCMProvider : public CGIBoxUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};
