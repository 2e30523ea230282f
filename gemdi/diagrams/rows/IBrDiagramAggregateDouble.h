#pragma once
// The row of an element a diagram owns, matched on both sides: only the elements of a compared
// interaction (and static reactions) take decisions of their own; the rest follow their diagram.
// Its attributes are read-only while the diagram is merged graphically.
#include "gemdi/browser/rows/IBrDouble.h"

class IBrDiagramAggregateDouble : public IBrDouble {
public:
    using IBrDouble::IBrDouble;

    bool acceptsBrowserDecision() override;
    bool takeFrom(enumZVMergeSide decision) override;
    void showAttributes() override;
};
