#pragma once
// The row of a graphic item drawn on one side only.
#include <cstdint>

#include "gemdi/diagrams/rows/IBrCGIObject.h"

class IZVCGIObjectSingle;

class IBrCGIObjectSingle : public IBrCGIObject {
public:
    // side: 0 left, 1 right.
    IBrCGIObjectSingle(CDBrowserViewModel* view, IZVCGIObjectSingle* node, std::uint32_t side);

    std::uint32_t getSide() const { return m_side; }
    std::string getText() override;
    int getStateIcon() override;
    void showAttributes() override;

private:
    std::uint32_t m_side;
};
