#pragma once
// The row of a statechart matched on both sides: "View all diagrams" in its menu, decisions offered
// only where its statechart is no part of another, Take from Base with a base, and a read-only grid
// when its diagram was merged graphically.
#include "gemdi/diagrams/rows/IBrDiagramAbsDouble.h"

class IBrStateChartDouble : public IBrDiagramAbsDouble {
public:
    using IBrDiagramAbsDouble::IBrDiagramAbsDouble;

    bool acceptsBrowserDecision() override;
    bool isTakeFromBaseOffered() override;
    void buildContextMenu(CMenu& menu) override;
    void showAttributes() override;
};
