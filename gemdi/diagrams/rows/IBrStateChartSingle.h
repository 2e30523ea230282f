#pragma once
// The row of a statechart present on one side: "View diagram" in its menu; an inclusion that would
// clash with a statechart already included is refused (47108), and one inside another statechart
// takes no decision of its own.
#include "gemdi/diagrams/rows/IBrDiagramAbsSingle.h"

class IBrStateChartSingle : public IBrDiagramAbsSingle {
public:
    using IBrDiagramAbsSingle::IBrDiagramAbsSingle;

    bool takeFrom(enumZVMergeSide decision) override;
    void buildContextMenu(CMenu& menu) override;
};
