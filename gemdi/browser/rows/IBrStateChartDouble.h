#pragma once
// The row of a statechart matched on both sides: "View all diagrams" in its menu, decisions offered
// only where its statechart is no part of another, Take from Base with a base, and a read-only grid
// when its diagram was merged graphically. (It stands on the two-sided row until the diagram rows
// bring their common base.)
#include "gemdi/browser/rows/IBrDouble.h"

class IBrStateChartDouble : public IBrDouble {
public:
    using IBrDouble::IBrDouble;

    bool acceptsBrowserDecision() override;
    bool isTakeFromBaseOffered() override;
    void buildContextMenu(ZVBrowserMenu& menu) override;
    void showAttributes() override;
};
