#pragma once
// The row of a statechart present on one side: "View diagram" in its menu; an inclusion that would
// clash with a statechart already included is refused (47108), and one inside another statechart
// takes no decision of its own. (It stands on the one-sided row until the diagram rows bring their
// common base.)
#include "gemdi/browser/rows/IBrSingle.h"

class IBrStateChartSingle : public IBrSingle {
public:
    using IBrSingle::IBrSingle;

    bool takeFrom(enumZVMergeSide decision) override;
    void buildContextMenu(ZVBrowserMenu& menu) override;
};
