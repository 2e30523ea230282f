#pragma once
// The row of a diagram or statechart present on one side: "View diagram" opens it in a left view.
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramHoldingNode.h"

class IBrDiagramAbsSingle : public IBrSingle, public IBrDiagramHoldingNode {
public:
    using IBrSingle::IBrSingle;

    // "View diagram" unless the element is a unit that is not loaded.
    void buildContextMenu(CMenu& menu) override;
    // As a left view, whichever side the element comes from.
    void openDiagramView();
};
