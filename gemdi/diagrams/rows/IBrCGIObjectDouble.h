#pragma once
// The row of a graphic item drawn on both sides.
#include "gemdi/diagrams/rows/IBrCGIObject.h"

class IZVCGIObjectDouble;

class IBrCGIObjectDouble : public IBrCGIObject {
public:
    IBrCGIObjectDouble(CDBrowserViewModel* view, IZVCGIObjectDouble* node);

    std::string getText() override;
    int getStateIcon() override;
};
