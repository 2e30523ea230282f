#pragma once
// The row of an element a diagram owns, present on one side.
#include "gemdi/browser/rows/IBrSingle.h"

class IBrDiagramAggregateSingle : public IBrSingle {
public:
    using IBrSingle::IBrSingle;

    bool acceptsBrowserDecision() override;
    bool takeFrom(enumZVMergeSide decision) override;
    void showAttributes() override;
};
